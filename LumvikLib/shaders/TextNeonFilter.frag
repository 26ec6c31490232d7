#version 300 es
// A text segment as a neon sign switching on: while "tween" runs the tube stutters between a dim
// unlit state and bright, then stays lit from about two thirds of the way; lit, the letters sit in
// a soft glow of "textColor" (as strong as its alpha). At the text's opacity.
precision highp float;

in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec4 textColor;
};

float hash(float n) { return fract(sin(n * 91.3458) * 47453.5453); }

// Texture units per unit of quad along one axis: the caller may draw a window of the texture.
float axisScale(float t, float q) {
    vec2 dt = vec2(dFdx(t), dFdy(t));
    vec2 dq = vec2(dFdx(q), dFdy(q));
    float lq = dot(dq, dq);
    return lq > 1e-12 ? dot(dt, dq) / lq : 1.0;
}

void main() {
    // The glow reaches a tenth of the segment's height, measured in texture units.
    float reach = 0.1 * abs(axisScale(textureCoordinate.y, quadCoordinate.y));
    vec2 size = vec2(textureSize(inputTexture0, 0));
    vec2 radius = vec2(reach * size.y / max(size.x, 1.0), reach);
    vec4 text = texture(inputTexture0, textureCoordinate);
    // Two rings of ten taps, the outer turned against the inner and both turned per pixel, so
    // that the halo is smooth instead of showing copies of the letters.
    float turn = hash(dot(gl_FragCoord.xy, vec2(1.0, 57.0))) * 0.6283185;
    float glow = 0.0;
    for (int i = 0; i < 10; ++i) {
        float angle = turn + float(i) * 0.6283185;
        vec2 inner = vec2(cos(angle), sin(angle)) * radius * 0.45;
        vec2 outer = vec2(cos(angle + 0.3141593), sin(angle + 0.3141593)) * radius;
        glow += texture(inputTexture0, textureCoordinate + inner).a;
        glow += texture(inputTexture0, textureCoordinate + outer).a * 0.5;
    }
    glow = clamp(glow / 10.0, 0.0, 1.0);

    float t = clamp(tween, 0.0, 1.0);
    float lit = t >= 0.65 ? 1.0 : step(0.55, hash(floor(t * 24.0))) * (0.5 + t);
    lit = clamp(lit, 0.0, 1.0);
    vec4 halo = vec4(textColor.rgb, 1.0) * glow * 0.85 * clamp(textColor.a, 0.0, 1.0) * lit;
    vec4 letters = vec4(text.rgb * mix(0.3, 1.0, lit), text.a);
    fragColor = (letters + halo * (1.0 - letters.a)) * clamp(opacity, 0.0, 1.0);
}
