#version 300 es
// Slice glitch: the picture is cut into horizontal bands of changing height, and some of them jump
// sideways (wrapping round) with a slight colour fringe; the cut changes every third draw, and now
// and then a draw is almost clean.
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
    float s = drawStep(3.0);
    float strength = hash(vec2(s, 1.7)) < 0.3 ? 0.12 : 1.0;
    float bands = 8.0 + floor(hash(vec2(s, 3.1)) * 24.0);
    float band = floor(uv.y * bands);
    float shift = 0.0;
    if (hash(vec2(band, s)) > 0.55) shift = (hash(vec2(band, s + 5.3)) - 0.5) * 0.16 * strength;
    vec2 p = vec2(fract(uv.x + shift), uv.y);
    vec4 c = texture(inputTexture0, p);
    if (shift != 0.0) {
        vec4 r = texture(inputTexture0, vec2(fract(p.x + 0.01), p.y));
        c = vec4(r.r, c.g, c.b, max(r.a, c.a));
    }
    fragColor = c;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
