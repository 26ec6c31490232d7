#version 300 es
// A light sticker tinted with a flowing gradient: its colours are multiplied by a diagonal
// gradient that runs from "startColor" to "endColor" and back and drifts along, one round about
// every three seconds at 30 draws a second; white parts take the gradient, black parts stay
// black, as much as the gradient's alpha says. Drawn at the layer's opacity.
precision highp float;

in vec2 textureCoordinate;
in vec2 quadCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    float time;
    vec4 bgColor;
    vec4 startColor;
    vec4 endColor;
};

void main() {
    vec4 c = texture(inputTexture0, textureCoordinate);
    // time advances 0.1 per draw: a round of the gradient takes 9 units.
    float along = dot(quadCoordinate, vec2(0.5, 0.5)) - mod(time, 900.0) / 4.5;
    float mirror = abs(fract(along * 0.5) * 2.0 - 1.0);
    vec4 gradient = mix(startColor, endColor, smoothstep(0.0, 1.0, mirror));
    vec3 tinted = c.rgb * gradient.rgb;
    fragColor = vec4(mix(c.rgb, tinted, clamp(gradient.a, 0.0, 1.0)), c.a) * clamp(opacity, 0.0, 1.0);
}
