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
    vec4 first = texture(inputTexture0, textureCoordinate);
    if (inputCount < 1.5) {
        fragColor = first * shown;
    } else if (inputCount < 2.5) {
        vec4 mask = texture(inputTexture1, textureCoordinate);
        fragColor = first * clamp(redness(mask) + greenness(mask), 0.0, 1.0) * shown;
    } else {
        vec4 mask = texture(inputTexture2, textureCoordinate);
        vec4 second = texture(inputTexture1, textureCoordinate);
        float red = redness(mask);
        fragColor = (first * red + second * greenness(mask)) * shown;
        // Over is associative: the pair over (the red part over the output) is (the pair over
        // the red part) over the output. With "firstBelow" 0 this adds nothing.
        fragColor += first * (red * clamp(firstBelow, 0.0, 1.0)) * (1.0 - fragColor.a);
    }
}
