#version 300 es
// Worn-tape look: rows wobble sideways, a band of torn rows rolls down the picture, colours bleed
// to the right, every other output row is darker and a fine grain flickers on top.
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

void main() {
    vec2 uv = textureCoordinate;
    float draws = floor(time * 100.0 + 0.5);
    float t = mod(time, 100.0);
    float s = mod(draws, 997.0);
    float shift = sin(uv.y * 30.0 + t * 25.0) * 0.003;
    // The torn band takes about three seconds at 30 draws a second to roll down.
    float bandCentre = fract(t * 1.1) * 1.4 - 0.2;
    float inBand = 1.0 - smoothstep(0.0, 0.06, abs(uv.y - bandCentre));
    shift += inBand * (hash(vec2(floor(uv.y * 180.0), s)) - 0.5) * 0.06;
    vec2 p = vec2(uv.x + shift, uv.y);
    vec4 c = texture(inputTexture0, p);
    vec4 bleed = texture(inputTexture0, p - vec2(0.006, 0.0));
    c = vec4(max(c.r, bleed.r * 0.9), c.g, c.b, max(c.a, bleed.a * 0.9));
    c.rgb *= mod(floor(gl_FragCoord.y), 2.0) < 1.0 ? 1.0 : 0.8;
    c.rgb += (hash(gl_FragCoord.xy + s * 7.0) - 0.5) * 0.07 * c.a;
    c.rgb += inBand * 0.08 * c.a;
    fragColor = vec4(clamp(c.rgb, 0.0, c.a), c.a);
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
