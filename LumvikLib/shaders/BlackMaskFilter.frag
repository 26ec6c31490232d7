#version 300 es
// Draws the picture (texture 0) where the mask (texture 1) is black: opaque mask pixels whose every
// channel is dark keep it; light, coloured or transparent ones hide it, with a steep but soft
// step around middle grey.
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;
uniform sampler2D inputTexture1;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
};

void main() {
    vec4 mask = texture(inputTexture1, textureCoordinate);
    // Premultiplied: mask.a less the brightest channel is how dark the covered part is.
    float keep = smoothstep(0.3, 0.7, mask.a - max(max(mask.r, mask.g), mask.b));
    fragColor = texture(inputTexture0, textureCoordinate) * keep;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
