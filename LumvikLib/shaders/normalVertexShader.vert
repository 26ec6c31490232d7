#version 300 es
// The common vertex function of every filter: places one corner of the full-target quad by the
// caller's matrix and hands the texture coordinates on.
//
// The 16 matrix floats come in row-vector order (position * M, translation in m41..m43). Read
// as a column-major mat4 they form the transpose of M, so M's row-vector product is matrix * p.
// y is flipped last: our row 0 is the top of every texture and read-back, and GL draws y = -1
// into memory row 0.

layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texCoord;

layout(std140) uniform VertexUniforms {
    mat4 matrix;
};

out vec2 textureCoordinate;
// The corner of the quad as a default texture coordinate: (0, 0) top-left to (1, 1)
// bottom-right, whatever coordinates the caller gave.
out vec2 quadCoordinate;

void main() {
    vec4 placed = matrix * position;
    gl_Position = vec4(placed.x, -placed.y, placed.z, placed.w);
    textureCoordinate = texCoord;
    quadCoordinate = vec2(position.x * 0.5 + 0.5, 0.5 - position.y * 0.5);
}
