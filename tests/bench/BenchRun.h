#pragma once
// Runs the built lumvik-bench as its own process, with the documents and resources folders
// pointed into a temporary folder so that a run never touches the user's files.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumvik::testing {

struct BenchRun {
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

// Runs lumvik-bench with arguments; scratchFolder holds the documents and resources folders
// (resources, when given, is the resources folder instead). A run longer than timeoutMs is
// killed and counts as crashed.
BenchRun runBench(const QStringList& arguments, const QString& scratchFolder,
                  const QString& resources = {}, int timeoutMs = 60000);

QString fixturePath(const QString& name);
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace lumvik::testing
