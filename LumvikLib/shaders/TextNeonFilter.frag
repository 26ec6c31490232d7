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
    // Two rings of four taps, the outer turned an eighth of a turn against the inner, both turned
    // per pixel so that the halo is smooth instead of showing copies of the letters. One sine and
    // cosine per pixel turn the fixed directions; the rings weigh as ten taps each would.
    float turn = hash(dot(gl_FragCoord.xy, vec2(1.0, 57.0))) * 1.5707963;
    mat2 rotation = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
    vec2 innerRadius = radius * 0.45;
    const float d = 0.7071068;
    float inner = texture(inputTexture0, textureCoordinate + rotation * vec2(1.0, 0.0) * innerRadius).a +
                  texture(inputTexture0, textureCoordinate + rotation * vec2(0.0, 1.0) * innerRadius).a +
                  texture(inputTexture0, textureCoordinate + rotation * vec2(-1.0, 0.0) * innerRadius).a +
                  texture(inputTexture0, textureCoordinate + rotation * vec2(0.0, -1.0) * innerRadius).a;
    float outer = texture(inputTexture0, textureCoordinate + rotation * vec2(d, d) * radius).a +
                  texture(inputTexture0, textureCoordinate + rotation * vec2(-d, d) * radius).a +
                  texture(inputTexture0, textureCoordinate + rotation * vec2(-d, -d) * radius).a +
                  texture(inputTexture0, textureCoordinate + rotation * vec2(d, -d) * radius).a;
    float glow = clamp((inner + 0.5 * outer) / 4.0, 0.0, 1.0);

    float t = clamp(tween, 0.0, 1.0);
    float lit = t >= 0.65 ? 1.0 : step(0.55, hash(floor(t * 24.0))) * (0.5 + t);
    lit = clamp(lit, 0.0, 1.0);
    vec4 halo = vec4(textColor.rgb, 1.0) * glow * 0.85 * clamp(textColor.a, 0.0, 1.0) * lit;
    vec4 letters = vec4(text.rgb * mix(0.3, 1.0, lit), text.a);
    fragColor = (letters + halo * (1.0 - letters.a)) * clamp(opacity, 0.0, 1.0);
}
