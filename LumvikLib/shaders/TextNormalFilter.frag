#version 300 es
// A text segment as it is, at the text's opacity.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec3 textColor;
};

void main() { fragColor = texture(inputTexture0, textureCoordinate) * clamp(opacity, 0.0, 1.0); }
