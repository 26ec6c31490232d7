#version 300 es
// A light sticker tinted: its colours are multiplied by "bgColor", so white parts take the colour
// and black parts stay black, as much as the colour's alpha says (alpha 0 leaves the sticker as it
// is). Drawn at the layer's opacity.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec4 bgColor;
};

void main() {
    vec4 c = texture(inputTexture0, textureCoordinate);
    vec3 tinted = c.rgb * bgColor.rgb;
    fragColor = vec4(mix(c.rgb, tinted, clamp(bgColor.a, 0.0, 1.0)), c.a) * clamp(opacity, 0.0, 1.0);
}
