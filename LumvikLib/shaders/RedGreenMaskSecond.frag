#version 300 es
// RedGreenMaskFilter's pair where its mask is green alone (see RedGreenParts): there the pair's
// draw shows the second picture alone, and nothing of the first. From the one read it needs.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture1;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float inputCount;
    float firstBelow;
};

void main() {
    fragColor = texture(inputTexture1, textureCoordinate) * clamp(opacity, 0.0, 1.0);
}
