#version 300 es
// RedGreenMaskFilter's pair where its mask is red alone (see RedGreenParts): there the pair's
// draw shows the first picture alone, over its own red part at "firstBelow". The same sums in the
// same order, from the one read they need.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float inputCount;
    float firstBelow;
};

void main() {
    float shown = clamp(opacity, 0.0, 1.0);
    vec4 first = texture(inputTexture0, textureCoordinate);
    vec4 pair = first * shown;
    pair += first * clamp(firstBelow, 0.0, 1.0) * (1.0 - pair.a);
    fragColor = pair;
}
