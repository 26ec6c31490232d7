// lumvik-content: fills a resources folder with the shipped catalogue "AppData.plist" and every
// file it names, from the curated sources in the repository.
//
//   lumvik-content --curated <lumvik/resources/curated> --out <resources folder>
//                  [--ffmpeg <program>] [--jobs <n>]

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <cstdio>

#include "Art.h"
#include "Catalogue.h"
#include "Ffmpeg.h"
#include "Motion.h"
#include "Music.h"
#include "Stickers.h"
#include "Templates.h"
#include "lumvik/storedform/PropertyList.h"

// Works in strict order: the output folder, the curated copies and the fonts come first, then the
// jobs that make the files, and the catalogue last. The status is 0 on success, 1 when a step
// fails and 2 when a folder option is missing.
int main(int argc, char** argv) {
    // Drawing text needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen during this construction, so QT_QPA_PLATFORM has to be set
    // before it; a value from the caller's environment is kept.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"curated", "Folder of the curated sources.", "dir"},
                       {"out", "Resources folder to fill.", "dir"},
                       {"ffmpeg", "The ffmpeg program.", "program", "ffmpeg"},
                       {"jobs", "Threads to use.", "n"}});
    parser.addHelpOption();
    parser.process(app);
    // showHelp ends the process with status 2, so both folders are given from here on.
    if (!parser.isSet("curated") || !parser.isSet("out")) parser.showHelp(2);

    const content::Folders folders{QDir(parser.value("curated")).absolutePath(),
                                   QDir(parser.value("out")).absolutePath()};
    content::setFfmpegProgram(parser.value("ffmpeg"));
    const int threads = parser.isSet("jobs") ? parser.value("jobs").toInt()
                                             : std::max(2, QThread::idealThreadCount());
    QElapsedTimer timer;
    timer.start();
    // The chain stops at the first failure: nothing is copied unless the output folder exists.
    if (!QDir().mkpath(folders.out) || !content::copyCurated(folders) ||
        !content::registerFonts(folders))
        return 1;

    content::Jobs jobs;
    content::addStillImages(jobs, folders);
    content::addMovies(jobs, folders);
    content::addStickerMovies(jobs, folders);
    content::addTemplatePreviews(jobs, folders);
    content::addMusic(jobs, folders);
    // A failed run returns before the catalogue is written.
    if (!jobs.run(threads)) return 1;

    QString error;
    if (!lumvik::writePropertyListAtomically(folders.target("AppData.plist"),
                                             content::appData(folders), &error)) {
        fprintf(stderr, "lumvik-content: %s\n", qPrintable(error));
        return 1;
    }
    // The extra one is AppData.plist, which is no job: 40 jobs print 41 files. The timer counts
    // milliseconds, so 2500 prints as 2.5 s.
    printf("lumvik-content: %zu files made in %.1f s\n", jobs.size() + 1, timer.elapsed() / 1000.0);
    return 0;
}
