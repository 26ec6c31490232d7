/*
 * Builds each output line whole in memory as UTF-8 and hands it over in one write.
 */
#include "bench/Command.h"

#include <cstdio>

namespace lumvik::bench {

void printFigure(const QString& name, const QString& value) {
    const QByteArray line = (name + QStringLiteral(": ") + value + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Flushed per figure, so that a reader on a pipe has it even if the command ends badly later.
    std::fflush(stdout);
}

void printError(const QString& message) {
    QString text = message;
    // Each break character becomes its own space, so a carriage return with a line feed leaves
    // two.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray line = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

}  // namespace lumvik::bench
