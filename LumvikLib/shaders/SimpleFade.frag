#version 300 es
// Fades the picture in: nothing at tween 0, the whole picture at tween 1, in proportion between.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
};

void main() {
    fragColor = texture(inputTexture0, textureCoordinate) * clamp(tween, 0.0, 1.0);
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
