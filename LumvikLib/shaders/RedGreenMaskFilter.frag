#version 300 es
// Two pictures through one red-green mask: the first picture (texture 0) where the mask (texture 2)
// is red, the second (texture 1) where it is green. With "inputCount" 2, texture 1 is the mask
// and the one picture shows where it is red or green; with fewer, the picture shows whole.
// "firstBelow" above 0 also lays the first picture's red part, at that opacity, under the two:
// what drawing it alone just before would have left, in the same pass.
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
    float firstBelow;
};

float redness(vec4 mask) { return smoothstep(0.1, 0.5, mask.r - max(mask.g, mask.b)); }
float greenness(vec4 mask) { return smoothstep(0.1, 0.5, mask.g - max(mask.r, mask.b)); }

void main() {
    // The layer's opacity (1 unless the layer model sets another).
    float shown = clamp(opacity, 0.0, 1.0);
    // Each input is sampled once and the count picks the result: the software driver runs
    // every branch of an if, samples and all, so branches on the count sampled one input twice.
    // An input not given samples as opaque black, and its result is not picked.
    vec4 first = texture(inputTexture0, textureCoordinate);
    vec4 second = texture(inputTexture1, textureCoordinate);
    vec4 third = texture(inputTexture2, textureCoordinate);
    // Two inputs: the second is the mask.
    vec4 masked = first * clamp(redness(second) + greenness(second), 0.0, 1.0) * shown;
    // Three: the third is the mask.
    float red = redness(third);
    vec4 pair = (first * red + second * greenness(third)) * shown;
    // Over is associative: the pair over (the red part over the output) is (the pair over the
    // red part) over the output. With "firstBelow" 0 this adds nothing.
    pair += first * (red * clamp(firstBelow, 0.0, 1.0)) * (1.0 - pair.a);
    fragColor = inputCount < 1.5 ? first * shown : (inputCount < 2.5 ? masked : pair);
}
