// lumvik-bench <command> [arguments]: the benchmark tool. Each command is one row of kCommands.

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "bench/CatalogueCommand.h"
#include "bench/Command.h"
#include "bench/FiltersCommand.h"
#include "bench/LoadCommand.h"
#include "bench/MakeProjectsCommand.h"
#include "bench/RoundtripCommand.h"
#include "bench/TextCommand.h"
#include "bench/TranscodeCommand.h"

namespace {

using namespace lumvik::bench;

struct CommandEntry {
    const char* name;
    const char* arguments;
    const char* summary;
    qsizetype argumentCount;
    int (*run)(const QStringList& arguments);
};

constexpr CommandEntry kCommands[] = {
    {"roundtrip", "IN OUT",
     "read a stored project list, build every project, write the list back as XML", 2,
     runRoundtrip},
    {"load", "IN", "read a stored project list and build every project (start-up load)", 1,
     runLoad},
    {"catalogue", "", "read the shipped catalogue and print the entries of each", 0, runCatalogue},
    {"make-projects", "OUT N LAYERS",
     "write a list of N generated projects of LAYERS layers each (benchmark input)", 3,
     runMakeProjects},
    // -1: the command counts its own arguments (an optional flag).
    {"transcode", "IN OUT.mov [--long-side N]",
     "export IN's video (and sound) through the passthrough compositor as H.264/AAC", -1,
     runTranscode},
    {"filters", "OUT.png|--timing",
     "draw every filter's contact sheet, or time each filter family's draws", 1, runFilters},
    {"text", "OUT.png|--timing",
     "draw the shipped text styles and templates with their segments, or time one raster", 1,
     runText},
};

QString usage() {
    QString text = QStringLiteral("usage: lumvik-bench <command> [arguments]\ncommands:\n");
    for (const CommandEntry& command : kCommands) {
        const QString call = QStringLiteral("%1 %2").arg(QLatin1String(command.name),
                                                         QLatin1String(command.arguments));
        text += QStringLiteral("  %1  %2\n").arg(call, -28).arg(QLatin1String(command.summary));
    }
    return text;
}

int usageError(const QString& reason) {
    std::fputs(qPrintable(QStringLiteral("lumvik-bench: %1\n%2").arg(reason, usage())), stderr);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // "filters" draws text, which needs a GUI application; it makes its own.
    if (argc > 1 && std::strcmp(argv[1], "filters") == 0)
        return lumvik::bench::runFiltersApplication(argc, argv);
    // "text" draws with fonts too.
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        return lumvik::bench::runTextApplication(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments.isEmpty()) return usageError(QStringLiteral("no command given"));

    const QString name = arguments.takeFirst();
    if (name == QLatin1String("-h") || name == QLatin1String("--help") ||
        name == QLatin1String("help")) {
        std::fputs(qPrintable(usage()), stdout);
        return kExitOk;
    }
    const auto* command =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandEntry& c) { return name == QLatin1String(c.name); });
    if (command == std::end(kCommands))
        return usageError(QStringLiteral("unknown command \"%1\"").arg(name));
    if (command->argumentCount < 0) return command->run(arguments);
    if (arguments.size() != command->argumentCount)
        return usageError(
            command->argumentCount == 0
                ? QStringLiteral("%1 takes no arguments").arg(name)
                : QStringLiteral("%1 takes %2").arg(name, QLatin1String(command->arguments)));
    return command->run(arguments);
}
