// The order a buffer's passes run in: pictures that depend on nothing drawn in the buffer go
// first, together, and every pass stays behind the ones it samples, draws over, or overwrites
// the input of.

#include <gtest/gtest.h>

#include <optional>

#include "platform/gpu/PassOrder.h"

namespace {

using platform::gpu::orderPasses;
using platform::gpu::PassUse;

// Stand-ins for textures: only their addresses count.
const char kTextures[6] = {};
const void* const kOutput = &kTextures[0];
const void* const kFirst = &kTextures[1];
const void* const kSecond = &kTextures[2];
const void* const kThird = &kTextures[3];
const void* const kPhoto = &kTextures[4];
const void* const kRaster = &kTextures[5];

TEST(PassOrder, DrawsPicturesTogetherBeforeWhatSamplesThem) {
    struct Case {
        const char* what;
        std::vector<std::optional<PassUse>> passes;  // none: other work
        std::vector<size_t> order;
    };
    const std::vector<Case> cases = {
        {"two layers, each drawn into its picture and laid over the output",
         {PassUse{kOutput, {kPhoto}}, PassUse{kFirst, {kRaster}}, PassUse{kOutput, {kFirst}},
          PassUse{kSecond, {kRaster}}, PassUse{kOutput, {kSecond}}},
         {1, 3, 0, 2, 4}},
        {"the output's background waits for the pictures of every level",
         {PassUse{kOutput, {kPhoto}}, PassUse{kFirst, {kRaster}}, PassUse{kSecond, {kFirst}},
          PassUse{kOutput, {kSecond}}},
         {1, 2, 0, 3}},
        {"one picture drawn again after it is laid",
         {PassUse{kFirst, {kRaster}}, PassUse{kOutput, {kFirst}}, PassUse{kFirst, {kPhoto}},
          PassUse{kOutput, {kFirst}}},
         {0, 1, 2, 3}},
        {"a picture drawn into while an earlier pass still samples it",
         {PassUse{kOutput, {kFirst}}, PassUse{kFirst, {kRaster}}},
         {0, 1}},
        {"a chain: a picture drawn from a picture",
         {PassUse{kFirst, {kRaster}}, PassUse{kSecond, {kFirst}}, PassUse{kOutput, {kSecond}},
          PassUse{kThird, {kPhoto}}, PassUse{kOutput, {kThird}}},
         {0, 3, 1, 2, 4}},
        {"other work keeps its place",
         {PassUse{kFirst, {kRaster}}, PassUse{kOutput, {kFirst}}, std::nullopt,
          PassUse{kSecond, {kRaster}}, PassUse{kOutput, {kSecond}}},
         {0, 1, 2, 3, 4}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const PassUse*> uses;
        for (const auto& pass : c.passes) uses.push_back(pass ? &*pass : nullptr);
        EXPECT_EQ(orderPasses(uses), c.order);
    }
}

}  // namespace
