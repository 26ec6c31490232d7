// A program that ends while a preview build is under way: the build must finish while the
// application object still stands, as what a build draws needs its fonts and its display.

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "lumvik/editor/CompositionServices.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::promise<void> begun;
    lumvik::PooledBuildRunner runner;
    runner.run(
        [&begun] {
            begun.set_value();
            // Long enough for main to return and the application object to start going.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const bool standing = QCoreApplication::instance() != nullptr;
            if (standing) QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("Aa"));
            std::printf("%s\n", standing ? "built while the application stood"
                                         : "built after the application went");
            std::fflush(stdout);
            return lumvik::PreviewItem{};
        },
        [](const lumvik::PreviewItem&) {});
    begun.get_future().wait();
    return 0;
}
