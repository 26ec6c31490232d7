#version 300 es
// A dark sticker recoloured: its black parts take "bgColor" while its white parts stay white,
// as much as the colour's alpha says (alpha 0 leaves the sticker as it is); a soft gloss sweeps
// across it about every two seconds at 30 draws a second. Drawn at the layer's opacity.
precision highp float;

in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float time;
    vec4 bgColor;
};

void main() {
    vec4 c = texture(inputTexture0, textureCoordinate);
    vec3 straight = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    float light = dot(straight, vec3(0.299, 0.587, 0.114));
    vec3 recoloured = mix(bgColor.rgb, vec3(1.0), light);
    vec3 rgb = mix(straight, recoloured, clamp(bgColor.a, 0.0, 1.0));
    // time advances 0.1 per draw; the gloss band crosses the sticker once per 6 units.
    float sweep = fract(mod(time, 6000.0) / 6.0) * 2.4 - 0.7;
    float band = dot(quadCoordinate, vec2(0.7, 0.3)) - sweep;
    rgb = mix(rgb, vec3(1.0), 0.45 * exp(-band * band * 180.0));
    fragColor = vec4(rgb * c.a, c.a) * clamp(opacity, 0.0, 1.0);
}
