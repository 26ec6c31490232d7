#version 300 es
// A text segment fading in: nothing at tween 0, whole at tween 1; at the text's opacity.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec3 textColor;
};

void main() {
    float shown = clamp(tween, 0.0, 1.0) * clamp(opacity, 0.0, 1.0);
    fragColor = texture(inputTexture0, textureCoordinate) * shown;
}
