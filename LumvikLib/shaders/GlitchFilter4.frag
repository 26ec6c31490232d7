#version 300 es
// Shaking glitch: the picture jolts about with red and blue split vertically, and bands of it flash
// into negative; changes every other draw.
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
    vec2 shake = (vec2(hash(vec2(s, 1.0)), hash(vec2(s, 2.0))) - 0.5) * 0.03;
    vec2 p = uv + shake;
    float split = 0.004 + 0.012 * hash(vec2(s, 3.0));
    vec4 r = texture(inputTexture0, p + vec2(0.0, split));
    vec4 g = texture(inputTexture0, p);
    vec4 b = texture(inputTexture0, p - vec2(0.0, split));
    vec4 c = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a));
    float bands = 4.0 + floor(hash(vec2(s, 4.0)) * 8.0);
    if (hash(vec2(floor(uv.y * bands), s)) > 0.8) c.rgb = c.a - c.rgb;
    fragColor = c;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
