// Runs the file browser's screen tests in a QApplication (offscreen) able to host web views, with
// the documents folder pointed at a scratch folder made for this run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The browser shows PDFs in a web view, so the web engine shares this process's allocator: its
// size-mismatched frees and the objects it keeps for the process's life are its own habits (see
// the web tests' support), not ours. Only sanitized builds read this hook.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:detect_leaks=0";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QTemporaryDir documents;
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
