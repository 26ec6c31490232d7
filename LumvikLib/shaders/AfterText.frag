#version 300 es
// A text segment arriving with afterimages: three fading echoes trail behind it to the left and
// close up on it as "tween" reaches 1; the segment itself fades in over the first part of the
// way. At the text's opacity.
precision highp float;

in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec3 textColor;
};

// Texture units per unit of quad along one axis: the caller may draw a window of the texture.
float axisScale(float t, float q) {
    vec2 dt = vec2(dFdx(t), dFdy(t));
    vec2 dq = vec2(dFdx(q), dFdy(q));
    float lq = dot(dq, dq);
    return lq > 1e-12 ? dot(dt, dq) / lq : 1.0;
}

vec4 segmentAt(vec2 q, vec2 origin, vec2 scale) {
    if (any(lessThan(q, vec2(0.0))) || any(greaterThan(q, vec2(1.0)))) return vec4(0.0);
    return texture(inputTexture0, origin + q * scale);
}

void main() {
    vec2 scale = vec2(axisScale(textureCoordinate.x, quadCoordinate.x),
                      axisScale(textureCoordinate.y, quadCoordinate.y));
    vec2 origin = textureCoordinate - quadCoordinate * scale;
    float t = clamp(tween, 0.0, 1.0);
    float gap = 0.12 * (1.0 - t);
    vec4 c = segmentAt(quadCoordinate, origin, scale) * smoothstep(0.0, 0.3, t);
    float fade = 0.55 * (1.0 - t) * smoothstep(0.0, 0.2, t);
    for (int i = 1; i <= 3; ++i) {
        vec4 echo = segmentAt(quadCoordinate + vec2(gap * float(i), 0.0), origin, scale) * fade;
        c += echo * (1.0 - c.a);
        fade *= 0.55;
    }
    fragColor = c * clamp(opacity, 0.0, 1.0);
}
