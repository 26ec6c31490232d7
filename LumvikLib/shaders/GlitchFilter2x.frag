#version 300 es
// The block glitch doubled: large and small corrupt blocks on two grids at once, denser and
// farther displaced, over a picture whose colours are split apart; changes every third draw.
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

vec4 corrupt(vec2 uv, vec2 cell, float s, float amount) {
    vec2 offset = (vec2(hash(cell + s), hash(cell.yx + s * 1.7)) - 0.5) * amount;
    vec4 c = texture(inputTexture0, fract(uv + offset));
    c.rgb = hash(cell + s * 2.3) > 0.5 ? c.gbr : c.brg;
    c.rgb = floor(c.rgb * 5.0) / 5.0;
    return c;
}

void main() {
    vec2 uv = textureCoordinate;
    float s = drawStep(3.0);
    float split = 0.004 + 0.012 * hash(vec2(s, 4.4));
    vec4 r = texture(inputTexture0, uv + vec2(split, 0.0));
    vec4 g = texture(inputTexture0, uv);
    vec4 b = texture(inputTexture0, uv - vec2(split, 0.0));
    vec4 c = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a));
    vec2 bigCell = floor(uv * vec2(8.0, 5.0));
    vec2 smallCell = floor(uv * vec2(40.0, 24.0));
    if (hash(bigCell + s * 1.31) > 0.82) c = corrupt(uv, bigCell, s, 0.35);
    if (hash(smallCell + s * 0.71) > 0.9) c = corrupt(uv, smallCell, s + 11.0, 0.5);
    fragColor = c;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
