#pragma once
// Internal to platform_gpu: compiles, links and reflects a render pipeline on the render thread.

#include <QString>
#include <memory>

#include "platform/gpu/RenderPipelineState.h"

namespace platform::gpu {

class RenderThread;

class PipelineBuilder {
  public:
    // Render thread only. nullptr with *error set when the pipeline cannot be made.
    static std::shared_ptr<RenderPipelineState> build(const RenderPipelineDescriptor& descriptor,
                                                      std::weak_ptr<RenderThread> thread,
                                                      QString* error);
};

}  // namespace platform::gpu
