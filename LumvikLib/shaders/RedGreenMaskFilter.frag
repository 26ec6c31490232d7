#version 300 es
// Two pictures through one red-green mask: the first picture (texture 0) where the mask (texture 2)
// is red, the second (texture 1) where it is green. With "inputCount" 2, texture 1 is the mask
// and the one picture shows where it is red or green; with fewer, the picture shows whole.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;
uniform sampler2D inputTexture1;
uniform sampler2D inputTexture2;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float inputCount;
};

float redness(vec4 mask) { return smoothstep(0.1, 0.5, mask.r - max(mask.g, mask.b)); }
float greenness(vec4 mask) { return smoothstep(0.1, 0.5, mask.g - max(mask.r, mask.b)); }

void main() {
    vec4 first = texture(inputTexture0, textureCoordinate);
    if (inputCount < 1.5) {
        fragColor = first;
    } else if (inputCount < 2.5) {
        vec4 mask = texture(inputTexture1, textureCoordinate);
        fragColor = first * clamp(redness(mask) + greenness(mask), 0.0, 1.0);
    } else {
        vec4 mask = texture(inputTexture2, textureCoordinate);
        vec4 second = texture(inputTexture1, textureCoordinate);
        fragColor = first * redness(mask) + second * greenness(mask);
    }
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
