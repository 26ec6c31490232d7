#version 300 es
// The pass-through: draws its input unchanged at the layer's opacity (1 unless the layer model
// sets another on a layer's own filter, so every other use draws unchanged).
precision highp float;

in vec2 textureCoordinate;
out vec4 fragColor;

uniform sampler2D inputTexture0;

layout(std140) uniform Uniforms {
    float tween;
    float opacity;
};

void main() {
    fragColor = texture(inputTexture0, textureCoordinate);
    // The layer's opacity (1 unless the layer model sets another).
    fragColor *= clamp(opacity, 0.0, 1.0);
}
