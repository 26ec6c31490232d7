#include "bench/TextStallCommand.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <mutex>

#include "bench/Command.h"
#include "bench/ExportCommand.h"
#include "bench/GuiLoop.h"
#include "lumvik/playback/AutoReplayPlayer.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

// A value of the command line after name, within [least, most]; fallback when not given.
std::optional<int> option(QStringList* arguments, const QString& name, int fallback, int least,
                          int most) {
    const qsizetype at = arguments->indexOf(name);
    if (at < 0) return fallback;
    bool ok = false;
    const int value = arguments->value(at + 1).toInt(&ok);
    arguments->remove(at, std::min<qsizetype>(2, arguments->size() - at));
    if (!ok || value < least || value > most) return std::nullopt;
    return value;
}

// Lines of letters, each line different so no two letters' windows are alike.
QString longText(int lines, int letters) {
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz ");
    QStringList rows;
    for (int i = 0; i < lines; ++i) {
        QString row;
        for (int j = 0; j < letters; ++j) row += alphabet.at((i * 7 + j) % alphabet.size());
        rows << row;
    }
    return rows.join('\n');
}

}  // namespace

int runTextStall(const QStringList& given) {
    const QString usage =
        QStringLiteral("lumvik-bench text-stall [--layers N] [--lines N] [--letters N]");
    QStringList arguments = given;
    const auto layers = option(&arguments, QStringLiteral("--layers"), 4, 1, 16);
    const auto lines = option(&arguments, QStringLiteral("--lines"), 60, 1, 1000);
    const auto letters = option(&arguments, QStringLiteral("--letters"), 100, 1, 10000);
    if (!layers || !lines || !letters || !arguments.isEmpty()) {
        printError(QStringLiteral("lumvik-bench text-stall: usage: ") + usage);
        return kExitUsage;
    }
    // A plain background under the texts, of a few seconds.
    const ProjectPtr project = Project::initWithDictionary(
        {{"ratioIndex", "0"},
         {"bgArray",
          QVariantList{QVariantMap{{"mediaType", "bg"},
                                   {"atTime", "0"},
                                   {"duration", "4"},
                                   {"contents", QVariantList{QVariantMap{{"contentType", "photo"},
                                                                         {"fileName", ""},
                                                                         {"duration", "4"}}}}}}}});
    const QString text = longText(*lines, *letters);
    for (int i = 0; i < *layers; ++i) {
        // Each letter fades in after the one before, as the shipped letter animations do.
        const QVariantMap record{{"filter", "TextSimpleFade"}, {"offsetTime", "0.01"}};
        project->textArray.append(
            TextInfo::initWithDictionary({{"mediaType", "text"},
                                          {"atTime", "0"},
                                          {"duration", "4"},
                                          {"text", text},
                                          {"textFont", "Lato-Black.ttf"},
                                          {"segType", "char"},
                                          {"textColor", "#ffffff"},
                                          // Lines as close as they go: all on the canvas.
                                          {"textLineHeight", QString::number(0.9 / *lines)},
                                          {"filterGroup", QVariantList{record}}}));
    }
    project->rebuildLayerList();
    project->layoutTimes();

    const PlayerItemPtr playerItem = editorPreviewItem(project);
    if (!playerItem) {
        printError(QStringLiteral("lumvik-bench text-stall: the project cannot be built"));
        return kExitFailed;
    }
    auto player = std::make_unique<AutoReplayPlayer>(playerItem);
    int shown = 0;
    QObject::connect(player.get(), &Player::frameChanged, [&] { ++shown; });

    Loop loop;
    const auto seek = [&](double seconds) {
        player->seekToTime(Time::withSeconds(seconds, 1000000000), Time::zero(), Time::zero());
    };
    // One frame sought and waited for: how long the texts take to draw.
    seek(0.25);
    const double frameMs = loop.until([&] { return shown > 0; }, 60000);
    // Sought as the timeline is dragged: a seek every 50 ms, each replacing the one before.
    for (int i = 0; i < 20; ++i) {
        seek(0.5 + i * 0.05);
        loop.idle(50);
    }
    loop.idle(500);
    const int beforePlay = shown;
    player->play();
    loop.idle(2000);
    player->pause();
    const int whilePlaying = shown - beforePlay;
    seek(1.25);
    loop.idle(300);
    // Edits made on the GUI thread while the frames they ask for are drawn: each waits for the
    // project's lock, which the frame being drawn holds.
    double editMs = 0;
    for (int i = 0; i < 10; ++i) {
        seek(1.0 + i * 0.1);
        loop.idle(20);
        QElapsedTimer editing;
        editing.start();
        {
            std::lock_guard edit(project->mutex());
            project->textArray[i % project->textArray.size()]->opacity = i % 2 ? 1.0f : 0.8f;
        }
        editMs = std::max(editMs, editing.nsecsElapsed() / 1e6);
        loop.idle(100);
    }
    // The window closed while a frame is drawn.
    seek(2.5);
    loop.idle(50);
    QElapsedTimer closing;
    closing.start();
    player.reset();
    const double closeMs = closing.nsecsElapsed() / 1e6;
    finishGpuWork();

    const auto ms = [](double value) { return QString::number(value, 'f', 1); };
    printFigure(QStringLiteral("letters"), QString::number(*layers * *lines * *letters));
    printFigure(QStringLiteral("gui-stall-ms-max"),
                ms(std::max({loop.longestMs, closeMs, editMs})));
    printFigure(QStringLiteral("gui-stall-cpu-ms-max"), ms(loop.longestCpuMs));
    printFigure(QStringLiteral("close-ms"), ms(closeMs));
    printFigure(QStringLiteral("edit-wait-ms-max"), ms(editMs));
    printFigure(QStringLiteral("first-frame-ms"), ms(frameMs));
    printFigure(QStringLiteral("frames-shown"), QString::number(shown));
    printFigure(QStringLiteral("frames-shown-playing"), QString::number(whilePlaying));
    return kExitOk;
}

}  // namespace lumvik::bench
