/*
 * Builds the one table of embedded shader functions, keyed by name, that every caller shares.
 */
#include "LumvikLib/EmbeddedShaders.h"
#include "LumvikLib/GpuRenderingDevice.h"

namespace lumvik {

const platform::gpu::Library& shaderLibrary() {
    // Built by the first call; C++ makes other threads that arrive meanwhile wait for it.
    static const platform::gpu::Library library = [] {
        std::map<QString, platform::gpu::Function> functions;
        for (int i = 0; i < kEmbeddedShaderCount; ++i) {
            const EmbeddedShader& shader = kEmbeddedShaders[i];
            const QString name = QString::fromUtf8(shader.name);
            // The explicit size lets the bytes contain zeros, and QByteArray copies them. If a
            // name occurs twice, the later entry replaces the earlier.
            functions[name] = {
                name,
                shader.vertex ? platform::gpu::FunctionType::Vertex
                              : platform::gpu::FunctionType::Fragment,
                QByteArray(reinterpret_cast<const char*>(shader.bytes), qsizetype(shader.size))};
        }
        return platform::gpu::Library(std::move(functions));
    }();
    return library;
}

}  // namespace lumvik
