#version 300 es
// A sticker drawn as ink on white, keyed: the white drops away and the ink shows, in "bgColor"
// as much as the colour's alpha says, else as drawn; black (the layer's default) also leaves it
// as drawn. Drawn at the layer's opacity.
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
    vec3 straight = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    // How far the darkest channel is from white: StickerBlackFilter's key turned over.
    float ink = 1.0 - min(min(straight.r, straight.g), straight.b);
    float coverage = smoothstep(0.06, 0.9, ink);
    vec3 drawn = 1.0 - (1.0 - straight) / max(ink, 1e-4);
    float strength = max(max(bgColor.r, bgColor.g), bgColor.b) > 0.0 ? bgColor.a : 0.0;
    vec3 rgb = mix(drawn, bgColor.rgb, clamp(strength, 0.0, 1.0));
    float alpha = coverage * c.a;
    fragColor = vec4(rgb * alpha, alpha) * clamp(opacity, 0.0, 1.0);
}
