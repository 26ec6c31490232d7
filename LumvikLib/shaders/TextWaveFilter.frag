#version 300 es
// A text segment riding in on a wave: its columns bob up and down along a travelling sine wave
// whose height dies away as "tween" reaches 1, while the segment fades in over the first part of
// the way. At the text's opacity.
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
    float height = 0.22 * (1.0 - t) * (1.0 - t);
    vec2 from = quadCoordinate + vec2(0.0, sin(quadCoordinate.x * 9.42 - t * 14.0) * height);
    vec4 c = vec4(0.0);
    if (from.y >= 0.0 && from.y <= 1.0) c = texture(inputTexture0, origin + from * scale);
    fragColor = c * smoothstep(0.0, 0.4, t) * clamp(opacity, 0.0, 1.0);
}
