#version 300 es
// Colour-split glitch: red and blue slide apart from green along a jittering slant, mostly by a
// hair and now and then by a wide jolt; the split changes every other draw.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float time;
};

float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// time advances 0.01 per draw: this counts draws in groups of `every`.
float drawStep(float every) { return mod(floor(floor(time * 100.0 + 0.5) / every), 997.0); }

void main() {
    vec2 uv = textureCoordinate;
    float s = drawStep(2.0);
    float jolt = hash(vec2(s, 0.3));
    float amount = 0.006 + 0.035 * jolt * jolt * jolt;
    vec2 offset = vec2(1.0, (hash(vec2(s, 9.1)) - 0.5) * 0.6) * amount;
    vec4 r = texture(inputTexture0, uv + offset);
    vec4 g = texture(inputTexture0, uv);
    vec4 b = texture(inputTexture0, uv - offset);
    fragColor = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a));
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
