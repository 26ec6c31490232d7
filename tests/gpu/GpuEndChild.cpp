// A program that ends while the GPU still has work queued: the work runs while the application
// object stands, not during the process's end, after the GL driver's statics are gone.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/gpu/Device.h"

using platform::gpu::Device;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Device& device = Device::shared();
    if (!device.isValid()) {
        std::printf("no GPU\n");
        return 0;
    }
    // The render thread is busy when main returns; the work after it is still queued.
    auto busy = device.commandQueue().commandBuffer();
    busy->encodeWork([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    busy->commit();
    auto queued = device.commandQueue().commandBuffer();
    queued->encodeWork([] {
        std::printf("%s\n", QCoreApplication::instance() ? "ran while the application stood"
                                                          : "ran after the application went");
        std::fflush(stdout);
    });
    queued->commit();
    return 0;
}
