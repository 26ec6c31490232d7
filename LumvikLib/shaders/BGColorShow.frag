#version 300 es
// A text line's background box: the box from "left" to "right" across and from "bottom" to "top"
// down (texture coordinates of the text raster, y downward, so "bottom" is the box's upper edge)
// filled with "bgColor" and laid over the picture, which shows unchanged around it. As "tween"
// runs from 0 to 1 the box grows in the way "direction" names: 1 rightwards from its left edge,
// 2 leftwards from its right edge, 3 upwards from its lower edge, 4 downwards from its upper edge.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float direction;
    float left;
    float right;
    float top;
    float bottom;
    vec4 bgColor;
};

// The share of the pixel [p - w/2, p + w/2] that lies inside [a, b]: anti-aliased edges, and an
// empty box covers nothing at all.
float overlap(float p, float w, float a, float b) {
    w = max(w, 1e-6);
    return clamp((min(p + 0.5 * w, b) - max(p - 0.5 * w, a)) / w, 0.0, 1.0);
}

void main() {
    vec2 p = textureCoordinate;
    vec2 w = fwidth(p);
    float x0 = min(left, right), x1 = max(left, right);
    float y0 = min(bottom, top), y1 = max(bottom, top);
    float t = clamp(tween, 0.0, 1.0);
    int way = int(direction + 0.5);
    if (way == 1) x1 = x0 + (x1 - x0) * t;
    else if (way == 2) x0 = x1 - (x1 - x0) * t;
    else if (way == 3) y0 = y1 - (y1 - y0) * t;
    else if (way == 4) y1 = y0 + (y1 - y0) * t;
    float cover = overlap(p.x, w.x, x0, x1) * overlap(p.y, w.y, y0, y1);
    vec4 box = vec4(bgColor.rgb * bgColor.a, bgColor.a) * cover;
    fragColor = box + texture(inputTexture0, p) * (1.0 - box.a);
}
