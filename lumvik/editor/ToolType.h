#pragma once
// The editor's tool kinds: which tool bar shows, and what the next picked photo or video is for
// (bg: a background, mask_photo: the selected layer's content, sticker: a new layer).

#include <cstdint>

namespace lumvik {

enum class ToolType : uint8_t {
    none,
    bg,
    text,
    mask_photo,
    mask_video,
    sticker,
    project,
    picker,
    music
};

}  // namespace lumvik
