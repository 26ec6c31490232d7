// lumvik-bench <command> [arguments]: the benchmark tool. Each command is one row of kCommands.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <iterator>
#include <memory>

#include "bench/CanvasDragCommand.h"
#include "bench/CatalogueCommand.h"
#include "bench/Command.h"
#include "bench/EditorRedrawCommand.h"
#include "bench/EditorStallCommand.h"
#include "bench/ExportCommand.h"
#include "bench/FilesCommand.h"
#include "bench/FiltersCommand.h"
#include "bench/FirstSaveCommand.h"
#include "bench/FrameCommand.h"
#include "bench/LoadCommand.h"
#include "bench/MakeProjectsCommand.h"
#include "bench/MakeTemplateProjectsCommand.h"
#include "bench/PhotosCommand.h"
#include "bench/PickerChangeCommand.h"
#include "bench/PickerCommand.h"
#include "bench/PreviewCommand.h"
#include "bench/RoundtripCommand.h"
#include "bench/TextCommand.h"
#include "bench/TextStallCommand.h"
#include "bench/TranscodeCommand.h"
#include "bench/ViewDrawCommand.h"
#include "lumvik/global/Global.h"
#include "platform/foundation/Bundle.h"
#include "platform/gpu/Device.h"
#include "platform/media/MovieWriter.h"

namespace {

using namespace lumvik::bench;

// One command of the tool. The same row feeds the lookup in main, the check of the argument count
// and the usage text, so a new command is mostly a new row; one that draws texts has to be named
// in drawsTexts as well.
struct CommandEntry {
    const char* name;
    // Shown in the usage text and, for a fixed count, in the error "NAME takes ...". It is not
    // parsed, so it must be kept in step with argumentCount by hand.
    const char* arguments;
    const char* summary;
    // The exact number of arguments after the command name, 2 for "roundtrip IN OUT". A negative
    // value hands the list over unchecked, and run must then reject a wrong one itself.
    qsizetype argumentCount;
    // Receives what follows the command name; its result becomes the exit status of the process.
    int (*run)(const QStringList& arguments);
};

// The order here is the order in the usage text, and the lookup takes the first row whose name
// matches. "filters" and "text" are caught at the top of main when they come first on the command
// line, so there their rows serve the usage text.
constexpr CommandEntry kCommands[] = {
    {"roundtrip", "IN OUT",
     "read a stored project list, build every project, write the list back as XML", 2,
     runRoundtrip},
    {"load", "IN", "read a stored project list and build every project (start-up load)", 1,
     runLoad},
    {"first-save", "FOLDER [--at-once]",
     "load FOLDER's saved projects as at start-up, then time the first save of the untouched list",
     -1, runFirstSave},
    {"catalogue", "", "read the shipped catalogue and print the entries of each", 0, runCatalogue},
    {"make-projects", "OUT N LAYERS",
     "write a list of N generated projects of LAYERS layers each (benchmark input)", 3,
     runMakeProjects},
    {"make-template-projects", "OUT N [LETTERS]",
     "write a list of N saved copies of a shipped template, with captions of LETTERS letters", -1,
     runMakeTemplateProjects},
    // -1: the command counts its own arguments (an optional flag).
    {"transcode", "IN OUT.mov [--long-side N]",
     "export IN's video (and sound) through the passthrough compositor as H.264/AAC", -1,
     runTranscode},
    {"filters", "OUT.png|--timing",
     "draw every filter's contact sheet, or time each filter family's draws", 1, runFilters},
    {"text", "OUT.png|--timing",
     "draw the shipped text styles and templates with their segments, or time one raster", 1,
     runText},
    {"export", "LIST INDEX OUT.mov [--long-side N] [--silent] [--editor]",
     "export project INDEX of a stored project list as the editor's export does", -1, runExport},
    {"export-template", "CATEGORY INDEX OUT.mov [--long-side N] [--silent] [--editor]",
     "export a shipped template, copied as the gallery copies it", -1, runExportTemplate},
    {"files-list", "N [FOLDER]",
     "list, filter, sort and search a folder of N files (or FOLDER) as the file browser does", -1,
     runFilesList},
    {"files-thumbnails", "N",
     "make thumbnails of N photos a screen of rows at a time and follow the memory held", 1,
     runFilesThumbnails},
    {"export-previews", "FOLDER [--long-side N]",
     "export every shipped template, silent, into FOLDER under its preview name", -1,
     runExportPreviews},
    {"frame", "LIST INDEX SECONDS OUT.png [--long-side N]",
     "one composited frame of a stored project, through the image generator", -1, runFrame},
    {"frame-template", "CATEGORY INDEX SECONDS OUT.png [--long-side N]",
     "one composited frame of a shipped template, then the time of each of the 60 after it", -1,
     runFrameTemplate},
    {"photos-make", "FOLDER N [--long-side L] [--heic [--no-thumbnail]]",
     "write N generated pictures under FOLDER/Pictures (photo library input)", -1, runPhotosMake},
    {"photos-list", "FOLDER [--fresh]", "list the photo library of FOLDER as at start-up", -1,
     runPhotosList},
    {"photos-thumbs", "FOLDER [--cells N] [--edge PX] [--fresh] [--sheet OUT.png]",
     "make the picker's first screen of thumbnails from FOLDER's library", -1, runPhotosThumbs},
    {"preview", "LIST INDEX [--long-side N] [--seconds S]",
     "play a stored project through the player without a screen, then time re-seeks", -1,
     runPreview},
    {"preview-template", "CATEGORY INDEX [--long-side N] [--seconds S]",
     "play a shipped template through the player without a screen, then time re-seeks", -1,
     runPreviewTemplate},
    {"editor-redraw", "CATEGORY INDEX [--repeat N]",
     "time the editor's preview redraw after an appearance and a structure change", -1,
     runEditorRedraw},
    {"canvas-drag", "CATEGORY INDEX [--seconds S]",
     "how often the preview shows a new frame while a layer is dragged on the canvas", -1,
     runCanvasDrag},
    {"text-stall", "[--layers N] [--lines N] [--letters N]",
     "the GUI thread's longest stall while a preview of long letter-by-letter texts is sought, "
     "played and closed",
     -1, runTextStall},
    {"view-draw", "[--frame WxH] [--view WxH] [--draws N]",
     "the GUI thread's cost of the preview view's scaled draw of a frame, with and without Qt's "
     "pool",
     -1, runViewDraw},
};

// Commands that draw texts (which needs fonts) or paint as the window does: a GUI application
// (offscreen).
bool drawsTexts(const char* name) {
    // Takes the raw argument because main asks before an application object exists. Names are
    // compared whole, so "frame" does not cover "frame-template" and both are listed. A command
    // that draws texts but is missing here would get a plain QCoreApplication, without the font
    // support of QGuiApplication.
    for (const char* command : {"export", "export-template", "export-previews", "frame",
                                "frame-template", "preview", "preview-template", "editor-redraw",
                                "canvas-drag", "text-stall", "make-template-projects", "view-draw"})
        if (std::strcmp(name, command) == 0) return true;
    return false;
}

// Built from kCommands on each call, so a new row shows up without a change here.
QString usage() {
    QString text = QStringLiteral("usage: lumvik-bench <command> [arguments]\ncommands:\n");
    for (const CommandEntry& command : kCommands) {
        const QString call = QStringLiteral("%1 %2").arg(QLatin1String(command.name),
                                                         QLatin1String(command.arguments));
        // The width of -28 pads on the right: "load IN" is 7 characters and gets 21 spaces. A
        // longer call such as that of "transcode" is not cut; its summary just starts further
        // right.
        text += QStringLiteral("  %1  %2\n").arg(call, -28).arg(QLatin1String(command.summary));
    }
    return text;
}

// Returns the status as well as printing, so that a caller can report and leave main in one
// statement. The whole command list follows the reason, on standard error.
int usageError(const QString& reason) {
    std::fputs(qPrintable(QStringLiteral("lumvik-bench: %1\n%2").arg(reason, usage())), stderr);
    return kExitUsage;
}

}  // namespace

// The kind of application has to be settled from the raw argv, since a process holds one
// application object at a time. Commands that make their own are therefore handed off first; the
// others share the one made below and are looked up in kCommands.
int main(int argc, char** argv) {
    // "filters" draws text, which needs a GUI application; it makes its own.
    if (argc > 1 && std::strcmp(argv[1], "filters") == 0)
        return lumvik::bench::runFiltersApplication(argc, argv);
    // "picker-open" shows the picker's widgets (offscreen) in an application of its own.
    if (argc > 1 && std::strcmp(argv[1], "picker-open") == 0)
        return lumvik::bench::runPickerApplication(argc, argv);
    // "picker-change" changes the library under the open picker, in an application of its own.
    if (argc > 1 && std::strcmp(argv[1], "picker-change") == 0)
        return lumvik::bench::runPickerChangeApplication(argc, argv);
    // "editor-stall" opens the editor screen, in an application of its own.
    if (argc > 1 && std::strcmp(argv[1], "editor-stall") == 0)
        return lumvik::bench::runEditorStallApplication(argc, argv);
    // "text" draws with fonts too.
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        return lumvik::bench::runTextApplication(argc, argv);
    // Decided from argv[1] alone, before Qt has seen the command line. It selects the early GPU
    // start, the offscreen platform, the application class and the GPU finish after the run.
    const bool gui = argc > 1 && drawsTexts(argv[1]);
    // Every such command draws on the GPU; the driver starts while the rest of the program does.
    std::future<void> gpuStarting;
    // The future stays empty for commands that do not draw. It is declared before the application
    // and so is destroyed after it.
    if (gui) gpuStarting = platform::gpu::Device::startInBackground();
    // Qt reads this variable while QGuiApplication is being constructed, so it must be set before
    // that. A platform already chosen by the caller is kept.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both branches convert to a pointer to the base class, so the rest of main need not know
    // which one was made. The object lives until main returns, after the command has run.
    const std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QGuiApplication>(argc, argv)
            : std::make_unique<QCoreApplication>(argc, argv);
    // As the program starts: before anything is written. The tool keeps no lock on the
    // documents folder, so it clears only the movies killed runs left, which a running export
    // keeps locked.
    lumvik::Global::prepareFileWriting();
    // An empty path means there is no folder to clear. This runs ahead of the command checks, so
    // it also happens for a help request or an unknown command.
    if (const QString documents = platform::documentsDirectory(); !documents.isEmpty())
        platform::media::MovieWriter::removeStaleTemporaries(documents);
    // Taken from the application and not from argv, so Qt has already decoded the text and removed
    // the options it handles itself. The first entry is the program's name.
    QStringList arguments = app->arguments();
    arguments.removeFirst();
    if (arguments.isEmpty()) return usageError(QStringLiteral("no command given"));

    // Taking the name out leaves just the command's own arguments, which is what argumentCount
    // counts and run expects.
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("-h") || name == QLatin1String("--help") ||
        name == QLatin1String("help")) {
        // Help that was asked for goes to standard output with a success status; the same text
        // after a mistake goes to standard error through usageError.
        std::fputs(qPrintable(usage()), stdout);
        return kExitOk;
    }
    // The match is exact and case-sensitive, with no abbreviations.
    const auto* command =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandEntry& c) { return name == QLatin1String(c.name); });
    if (command == std::end(kCommands))
        return usageError(QStringLiteral("unknown command \"%1\"").arg(name));
    // The count cannot be checked here for these rows, so a wrong command line comes back from run
    // as kExitUsage.
    if (command->argumentCount < 0) {
        const int status = command->run(arguments);
        // Runs while the application object still exists, and also after a run that failed for
        // other reasons than its command line. "transcode" counts its own arguments too but is not
        // in drawsTexts, so it passes by.
        if (gui && status != kExitUsage) finishGpuWork();
        return status;
    }
    // "load" without a file reports "load takes IN", and "catalogue" with an extra word reports
    // "catalogue takes no arguments".
    if (arguments.size() != command->argumentCount)
        return usageError(
            command->argumentCount == 0
                ? QStringLiteral("%1 takes no arguments").arg(name)
                : QStringLiteral("%1 takes %2").arg(name, QLatin1String(command->arguments)));
    // No finishGpuWork on this path: the names in drawsTexts all belong to rows with a count of
    // -1. A drawing command given a fixed count would need the call here too.
    return command->run(arguments);
}
