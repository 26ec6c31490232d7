#version 300 es
// A text segment as a neon sign switching on: while "tween" runs the tube stutters between a dim
// unlit state and bright, then stays lit from about two thirds of the way; lit, the letters sit in
// a soft glow of "textColor" (as strong as its alpha). At the text's opacity.
//
// The glow comes made (TextNeonFilter hands it in as the second input, at the radius this
// segment needs: see NeonGlow.h), so a pixel reads the letters and the glow only.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;  // the letters
uniform sampler2D inputTexture1;  // their glow, over the same texture coordinates

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
    vec4 textColor;
};

float hash(float n) { return fract(sin(n * 91.3458) * 47453.5453); }

void main() {
    vec4 text = texture(inputTexture0, textureCoordinate);
    float glow = texture(inputTexture1, textureCoordinate).a;

    float t = clamp(tween, 0.0, 1.0);
    float lit = t >= 0.65 ? 1.0 : step(0.55, hash(floor(t * 24.0))) * (0.5 + t);
    lit = clamp(lit, 0.0, 1.0);
    vec4 halo = vec4(textColor.rgb, 1.0) * glow * 0.85 * clamp(textColor.a, 0.0, 1.0) * lit;
    vec4 letters = vec4(text.rgb * mix(0.3, 1.0, lit), text.a);
    fragColor = (letters + halo * (1.0 - letters.a)) * clamp(opacity, 0.0, 1.0);
}
