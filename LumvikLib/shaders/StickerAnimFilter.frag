#version 300 es
// Brings a sticker in as "tween" runs from 0 to 1, by "type": 0 to 3 a soft wipe that uncovers it
// from its right, left, top or bottom side; 4 a pop that grows it from its centre with a small
// overshoot; 5 a round iris that opens from its centre; 6 to 9 a glide into place moving right,
// left, up or down while it fades in; 10 a fade in from a silhouette in "bgColor" (as much as the
// colour's alpha says) to its own colours. Whole at tween 1; drawn at the layer's opacity. The
// stickers are movies drawn on black: the black is keyed away as StickerBlackFilter keys it.
precision highp float;

in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float type;
    vec4 bgColor;
    vec4 startColor;
    vec4 endColor;
};

const float kFeather = 0.08;

float easeOut(float t) {
    float u = 1.0 - t;
    return 1.0 - u * u;
}

// Overshoots by about 3% before it settles at 1, so a sticker that fills its box is barely cut.
float easeOutBack(float t) {
    float u = t - 1.0;
    return 1.0 + 1.9 * u * u * u + 0.9 * u * u;
}

// 1 where a wipe that has travelled t of its way (0..1) has passed x, 0 ahead of it.
float wipe(float x, float t) {
    float reach = t * (1.0 + kFeather);
    return 1.0 - smoothstep(reach - kFeather, reach, x);
}

// Texture units per unit of quad along one axis: the caller may draw a window of the texture.
float axisScale(float t, float q) {
    vec2 dt = vec2(dFdx(t), dFdy(t));
    vec2 dq = vec2(dFdx(q), dFdy(q));
    float lq = dot(dq, dq);
    return lq > 1e-12 ? dot(dt, dq) / lq : 1.0;
}

// The sticker with its black keyed away, premultiplied; colours stay as drawn.
vec4 keyed(vec4 c) {
    vec3 straight = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    float light = max(max(straight.r, straight.g), straight.b);
    float alpha = smoothstep(0.06, 0.9, light) * c.a;
    return vec4(straight / max(light, 1e-4) * alpha, alpha);
}

void main() {
    vec2 scale = vec2(axisScale(textureCoordinate.x, quadCoordinate.x),
                      axisScale(textureCoordinate.y, quadCoordinate.y));
    vec2 origin = textureCoordinate - quadCoordinate * scale;
    vec2 q = quadCoordinate;
    float t = clamp(tween, 0.0, 1.0);
    float e = easeOut(t);
    int kind = int(type + 0.5);

    vec2 from = q;  // the point of the sticker shown here
    float shown = 1.0;
    if (kind == 0) shown = wipe(1.0 - q.x, e);
    else if (kind == 1) shown = wipe(q.x, e);
    else if (kind == 2) shown = wipe(q.y, e);
    else if (kind == 3) shown = wipe(1.0 - q.y, e);
    else if (kind == 4) from = (q - 0.5) / max(easeOutBack(t), 1e-3) + 0.5;
    else if (kind == 5) shown = wipe(length(q - 0.5) / 0.7072, e);
    else if (kind >= 6 && kind <= 9) {
        float d = 0.35 * (1.0 - e);
        vec2 offset = kind == 6 ? vec2(d, 0.0) : kind == 7 ? vec2(-d, 0.0)
                    : kind == 8 ? vec2(0.0, -d) : vec2(0.0, d);
        from = q + offset;
        shown = smoothstep(0.0, 0.6, t);
    }

    vec4 c = vec4(0.0);
    if (all(greaterThanEqual(from, vec2(0.0))) && all(lessThanEqual(from, vec2(1.0))))
        c = keyed(texture(inputTexture0, origin + from * scale));
    if (kind == 10) {
        vec3 silhouette = mix(c.rgb, bgColor.rgb * c.a, clamp(bgColor.a, 0.0, 1.0));
        c.rgb = mix(silhouette, c.rgb, smoothstep(0.2, 1.0, t));
        shown = smoothstep(0.0, 0.35, t);
    }
    fragColor = c * shown * clamp(opacity, 0.0, 1.0);
}
