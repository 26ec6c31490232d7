#version 300 es
// The first pass of the neon glow (see NeonGlow.h): the input's alpha averaged over the block of
// its texels that each pixel of the smaller output covers, so that the rings read a picture
// without the aliasing that sampling thin strokes sparsely would leave.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    vec2 block;  // the span of one output pixel, in texture units
    float taps;  // taps each way across the block
};

void main() {
    int n = int(taps);
    float sum = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            vec2 offset = ((vec2(float(i), float(j)) + 0.5) / taps - 0.5) * block;
            sum += texture(inputTexture0, textureCoordinate + offset).a;
        }
    fragColor = vec4(sum / max(taps * taps, 1.0));
}
