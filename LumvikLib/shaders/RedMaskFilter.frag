#version 300 es
// Draws the picture (texture 0) only where the mask (texture 1) is red; the more purely red the
// mask, the more of the picture shows. Black, green, white and transparent mask pixels hide it.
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
    // Premultiplied, so the difference already fades out with the mask's own alpha.
    float keep = smoothstep(0.1, 0.5, mask.r - max(mask.g, mask.b));
    fragColor = texture(inputTexture0, textureCoordinate) * keep;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
