#version 300 es
// A text segment glitching into place in 18 jumps: at each step of "tween" its rows are cut into
// bands that jump sideways with split colours, and now and then the whole segment blinks out; the
// jumps calm down as tween grows and the segment is clean at 1. At the text's opacity.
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

float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// Texture units per unit of quad along one axis: the caller may draw a window of the texture.
float axisScale(float t, float q) {
    vec2 dt = vec2(dFdx(t), dFdy(t));
    vec2 dq = vec2(dFdx(q), dFdy(q));
    float lq = dot(dq, dq);
    return lq > 1e-12 ? dot(dt, dq) / lq : 1.0;
}

void main() {
    vec2 scale = vec2(axisScale(textureCoordinate.x, quadCoordinate.x),
                      axisScale(textureCoordinate.y, quadCoordinate.y));
    vec2 origin = textureCoordinate - quadCoordinate * scale;
    float t = clamp(tween, 0.0, 1.0);
    if (t >= 1.0) {
        fragColor = texture(inputTexture0, textureCoordinate) * clamp(opacity, 0.0, 1.0);
        return;
    }
    float jump = floor(t * 18.0);
    float calm = 1.0 - t;
    float band = floor(quadCoordinate.y * (3.0 + floor(hash(vec2(jump, 1.0)) * 6.0)));
    float shift = (hash(vec2(band, jump)) - 0.5) * 0.5 * calm;
    float split = 0.04 * calm;
    vec4 r = vec4(0.0), g = vec4(0.0), b = vec4(0.0);
    vec2 q = quadCoordinate + vec2(shift, 0.0);
    if (q.x + split >= 0.0 && q.x + split <= 1.0) r = texture(inputTexture0, origin + (q + vec2(split, 0.0)) * scale);
    if (q.x >= 0.0 && q.x <= 1.0) g = texture(inputTexture0, origin + q * scale);
    if (q.x - split >= 0.0 && q.x - split <= 1.0) b = texture(inputTexture0, origin + (q - vec2(split, 0.0)) * scale);
    vec4 c = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a));
    float blink = hash(vec2(jump, 7.0)) < 0.35 * calm * calm ? 0.0 : 1.0;
    fragColor = c * blink * clamp(opacity, 0.0, 1.0);
}
