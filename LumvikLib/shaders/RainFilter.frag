#version 300 es
// Rain: three depths of thin, slanting light streaks fall over the picture, which is dimmed and
// cooled a little; a streak lights only where the picture is, and crosses it in about two thirds
// of a second at 30 draws a second.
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

// One depth of rain: `columns` streak columns across, falling `speed` pictures per unit of time.
float streaks(vec2 uv, float aspect, float columns, float speed, float seed) {
    float x = (uv.x + uv.y * 0.12) * columns;
    float column = floor(x);
    if (hash(vec2(column, seed)) < 0.35) return 0.0;
    float centre = 0.3 + 0.4 * hash(vec2(column, seed + 1.0));
    float across = abs(fract(x) - centre) * aspect / columns * 400.0;
    float width = 1.0 - smoothstep(0.3, 1.0, across);
    float cycle = 1.6;
    float head = fract(hash(vec2(column, seed + 2.0)) + mod(time, 100.0) * speed / cycle);
    float behind = fract(head - uv.y / cycle) * cycle;
    float streakLength = 0.12 + 0.1 * hash(vec2(column, seed + 3.0));
    float along = behind < streakLength ? 1.0 - behind / streakLength : 0.0;
    return width * along * along;
}

void main() {
    vec2 uv = textureCoordinate;
    vec2 size = vec2(textureSize(inputTexture0, 0));
    float aspect = size.y > 0.0 ? size.x / size.y : 1.0;
    vec4 c = texture(inputTexture0, uv);
    float rain = streaks(uv, aspect, 90.0, 4.0, 1.0) * 0.35 + streaks(uv, aspect, 55.0, 5.0, 7.0) * 0.5 +
                 streaks(uv, aspect, 30.0, 6.5, 13.0) * 0.7;
    vec3 rgb = c.rgb * vec3(0.8, 0.86, 0.94) + vec3(0.85, 0.9, 1.0) * rain * c.a;
    fragColor = vec4(min(rgb, vec3(c.a)), c.a);
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
