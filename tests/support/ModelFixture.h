#pragma once
// Points the documents and resources folders at fresh temporary folders for one test. The two are
// siblings in one temporary root, so that a name climbing out of either has a real file to find if
// a lookup let it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Printers.h"

namespace lumvik::testing {

class ModelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir("documents") && QDir(root.path()).mkdir("resources"));
        qputenv("LUMVIK_DOCUMENTS", documents().toUtf8());
        qputenv("LUMVIK_RESOURCES", resources().toUtf8());
    }
    void TearDown() override {
        qunsetenv("LUMVIK_DOCUMENTS");
        qunsetenv("LUMVIK_RESOURCES");
    }

    QString documents() const { return root.filePath("documents"); }
    QString resources() const { return root.filePath("resources"); }
    QString document(const QString& name) const { return documents() + "/" + name; }
    QString resource(const QString& name) const { return resources() + "/" + name; }

    static void writeFile(const QString& path, const QByteArray& bytes = "x") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    static void writeImage(const QString& path, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
    }

    QTemporaryDir root;
};

}  // namespace lumvik::testing
