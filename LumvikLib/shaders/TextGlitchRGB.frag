#version 300 es
// A text segment assembling from its colour channels: red comes in from the right, blue from the
// left and green sits in place, trembling a little, until they meet at tween 1; the segment fades
// in over the first part of the way. At the text's opacity.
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

float hash(float n) { return fract(sin(n * 91.3458) * 47453.5453); }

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
    float apart = 0.3 * (1.0 - t) * (1.0 - t);
    float tremble = (hash(floor(t * 30.0)) - 0.5) * 0.06 * (1.0 - t);
    vec2 q = quadCoordinate;
    vec4 r = segmentAt(q - vec2(apart + tremble, 0.0), origin, scale);
    vec4 g = segmentAt(q + vec2(0.0, tremble * 0.5), origin, scale);
    vec4 b = segmentAt(q + vec2(apart - tremble, 0.0), origin, scale);
    vec4 c = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a));
    fragColor = c * smoothstep(0.0, 0.3, t) * clamp(opacity, 0.0, 1.0);
}
