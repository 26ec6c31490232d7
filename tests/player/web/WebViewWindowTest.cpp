// Which OpenGL renderers the window's preparation for web views takes as drawing in software: on
// those, web views draw in software and the window is never composed through OpenGL.

#include <gtest/gtest.h>

#include "lumvik/player/web/WebViewWindow.h"

using lumvik::player::isSoftwareRenderer;

TEST(WebViewWindow, SoftwareRenderersAreToldFromGraphicsCards) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"SwiftShader Device (Subzero)", true},
        {"", true},  // no OpenGL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) Xe Graphics)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}
