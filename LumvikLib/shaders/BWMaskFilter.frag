#version 300 es
// A luminance matte: the picture (texture 0) shows as much as the mask (texture 1) is light, whole
// under white, half under middle grey, not at all under black or a transparent mask.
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
    float keep = clamp(dot(mask.rgb, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    fragColor = texture(inputTexture0, textureCoordinate) * keep;
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
