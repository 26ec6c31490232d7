#version 300 es
// Block glitch: scattered rectangular blocks of the picture are swapped for other parts of it with
// their colour channels rotated and posterised, as in a corrupt video stream; the blocks change size
// and place every fourth draw.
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
    float s = drawStep(4.0);
    vec2 grid = vec2(16.0, 9.0) * (1.0 + floor(hash(vec2(s, 2.2)) * 3.0));
    vec2 cell = floor(uv * grid);
    vec4 c = texture(inputTexture0, uv);
    if (hash(cell + s * 1.31) > 0.88) c = corrupt(uv, cell, s, 0.2);
    fragColor = c;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
