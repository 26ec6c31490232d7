#version 300 es
// The pass-through: draws its input unchanged. It declares the two uniforms the model sets on a
// layer's own filter and ignores them.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
};

void main() {
    fragColor = texture(inputTexture0, textureCoordinate);
}
