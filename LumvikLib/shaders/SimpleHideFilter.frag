#version 300 es
// Hides the picture with a soft-edged wipe that travels the way "direction" names: 1 rightwards
// (the left edge goes first), 2 leftwards, 3 downwards, 4 upwards. The whole picture shows at
// tween 0 and nothing at tween 1.
precision highp float;

in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float direction;
};

const float kFeather = 0.06;

// How far along the wipe's path a point of the quad lies, 0 where the wipe starts.
float pathPosition(vec2 q, int way) {
    if (way == 2) return 1.0 - q.x;
    if (way == 3) return q.y;
    if (way == 4) return 1.0 - q.y;
    return q.x;
}

void main() {
    float reach = clamp(tween, 0.0, 1.0) * (1.0 + kFeather);
    float x = pathPosition(clamp(quadCoordinate, 0.0, 1.0), int(direction + 0.5));
    float shown = smoothstep(reach - kFeather, reach, x);
    fragColor = texture(inputTexture0, textureCoordinate) * shown;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
