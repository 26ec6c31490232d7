/*
 * Runs the bench binary as a child process and gathers its exit state and output for the tests,
 * with small helpers for fixture paths and whole files. The child learns its folders through two
 * environment variables, set on a copy of this process's environment.
 */
#include "BenchRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace lumvik::testing {

BenchRun runBench(const QStringList& arguments, const QString& scratchFolder,
                  const QString& resources, int timeoutMs) {
    const QDir scratch(scratchFolder);
    // Creates missing parents too, so scratchFolder itself need not exist.
    scratch.mkpath(QStringLiteral("documents"));
    scratch.mkpath(QStringLiteral("resources"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMVIK_DOCUMENTS"),
                       scratch.filePath(QStringLiteral("documents")));
    environment.insert(
        QStringLiteral("LUMVIK_RESOURCES"),
        resources.isEmpty() ? scratch.filePath(QStringLiteral("resources")) : resources);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMVIK_BENCH_BINARY), arguments);
    BenchRun run;
    // Also false when the binary could not be started, which therefore counts as crashed.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone, so that the exit state and output read below
        // are final.
        process.waitForFinished();
        run.crashed = true;
    }
    run.crashed = run.crashed || process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString fixturePath(const QString& name) {
    return QStringLiteral(LUMVIK_BENCH_FIXTURES) + QLatin1Char('/') + name;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Doesn't create folders: the parent must exist, or nothing is written.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace lumvik::testing
