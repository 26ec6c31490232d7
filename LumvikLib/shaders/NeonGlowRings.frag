#version 300 es
// The neon glow itself (see NeonGlow.h): the input's alpha averaged around two rings, the inner
// at 0.45 of "radius" weighing 1 and the outer at "radius" weighing half, clamped. The rings are
// tapped densely (about a texel apart at the radii the glow is made at), which the per-pixel
// turned rings of few taps approximated; every channel holds the result.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    vec2 radius;  // the outer ring's radius, in texture units each way
};

const int kInnerTaps = 48;
const int kOuterTaps = 96;
const float kTurn = 6.2831853;

void main() {
    float inner = 0.0;
    for (int i = 0; i < kInnerTaps; ++i) {
        float angle = float(i) * (kTurn / float(kInnerTaps));
        inner += texture(inputTexture0, textureCoordinate + vec2(cos(angle), sin(angle)) * radius * 0.45).a;
    }
    float outer = 0.0;
    for (int i = 0; i < kOuterTaps; ++i) {
        float angle = (float(i) + 0.5) * (kTurn / float(kOuterTaps));
        outer += texture(inputTexture0, textureCoordinate + vec2(cos(angle), sin(angle)) * radius).a;
    }
    fragColor = vec4(clamp(inner / float(kInnerTaps) + 0.5 * outer / float(kOuterTaps), 0.0, 1.0));
}
