#version 300 es
// A sticker drawn on black, keyed: the black drops away and what is light shows, coloured top to
// bottom from "startColor" to "endColor" when that gradient is not all black, else in "bgColor",
// as much as the colour's alpha says; black (the layer's default) leaves it as drawn. A soft gloss sweeps across it about every two seconds at 30 draws a second. Drawn at
// the layer's opacity.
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
    vec4 startColor;
    vec4 endColor;
};

void main() {
    vec4 c = texture(inputTexture0, textureCoordinate);
    vec3 straight = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    // The brightest channel rather than luminance, so saturated art on black stays opaque; the
    // low edge swallows the codec's noise around black, the high one keeps the edges soft.
    float light = max(max(straight.r, straight.g), straight.b);
    float coverage = smoothstep(0.06, 0.9, light);
    vec3 drawn = straight / max(light, 1e-4);
    vec3 ends = max(startColor.rgb, endColor.rgb);
    bool graded = max(max(ends.r, ends.g), ends.b) > 0.0;
    vec4 tint = graded ? mix(startColor, endColor, clamp(quadCoordinate.y, 0.0, 1.0)) : bgColor;
    float strength = graded || max(max(tint.r, tint.g), tint.b) > 0.0 ? tint.a : 0.0;
    vec3 rgb = mix(drawn, tint.rgb, clamp(strength, 0.0, 1.0));
    // time advances 0.1 per draw; the gloss band crosses the sticker once per 6 units.
    float sweep = fract(mod(time, 6000.0) / 6.0) * 2.4 - 0.7;
    float band = dot(quadCoordinate, vec2(0.7, 0.3)) - sweep;
    rgb = mix(rgb, vec3(1.0), 0.45 * exp(-band * band * 180.0));
    float alpha = coverage * c.a;
    fragColor = vec4(rgb * alpha, alpha) * clamp(opacity, 0.0, 1.0);
}
