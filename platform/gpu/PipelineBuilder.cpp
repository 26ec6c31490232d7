/*
 * Turns two GLSL functions into a linked GL program plus the tables a draw needs to feed it.
 * build() checks the stages, compiles and links them, then reflect() asks GL which uniform blocks,
 * vertex inputs and samplers the program has. reflect() also stores the block bindings and texture
 * units in the program, so a draw only has to put buffers and textures in the agreed places. A
 * program that strays from the convention is refused with a message in *error. The GL context must
 * be current on the calling thread.
 */
#include "platform/gpu/PipelineBuilder.h"

#include <GLES3/gl3.h>

#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "platform/gpu/RenderThread.h"

namespace platform::gpu {

namespace {

// The encoder's draw code has constants of the same names and binds its uniform buffers there, so
// the values must change in both places together. The two differ because both blocks can be bound
// during one draw.
constexpr GLuint kFragmentBlockBinding = 1;
constexpr GLuint kVertexBlockBinding = 2;
// Gives texture units 0 to 15; GLES 3 guarantees a fragment shader at least 16.
constexpr int kMaxTextureInputs = 16;

// An array is Other whatever its element type: a float[4] arrives as GL_FLOAT with size 4. Its
// length is kept in UniformMember::arraySize.
DataType dataType(GLenum type, GLint size) {
    if (size != 1) return DataType::Other;
    switch (type) {
        case GL_FLOAT:
            return DataType::Float;
        case GL_FLOAT_VEC2:
            return DataType::Float2;
        case GL_FLOAT_VEC3:
            return DataType::Float3;
        case GL_FLOAT_VEC4:
            return DataType::Float4;
        case GL_FLOAT_MAT3:
            return DataType::Float3x3;
        case GL_FLOAT_MAT4:
            return DataType::Float4x4;
    }
    return DataType::Other;
}

// Floats per vertex of an input. 0 marks the types reflect() refuses, such as integers and
// matrices.
int components(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return 1;
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            return 4;
    }
    return 0;
}

QString infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length and reports 0 when there is no log. At least
    // one zero byte keeps data() a valid, empty string.
    std::vector<char> log(size_t(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, GLsizei(log.size()), nullptr, log.data());
    else
        glGetShaderInfoLog(object, GLsizei(log.size()), nullptr, log.data());
    return QString::fromUtf8(log.data()).trimmed();
}

// On success the caller owns the shader. On failure *error is set and the result is 0, which GL
// never uses as a shader name.
GLuint compile(const Function& function, QString* error) {
    const GLuint shader = glCreateShader(
        function.functionType == FunctionType::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* source = function.source.constData();
    const GLint length = GLint(function.source.size());
    // The length is passed explicitly, so GL does not look for a terminating zero.
    glShaderSource(shader, 1, &source, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *error = QStringLiteral("\"%1\" does not compile: %2")
                     .arg(function.name, infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The index counts the program's active attributes or uniforms, as what selects; it is not a
// location. size and type are written only when asked for.
QString nameAt(GLuint program, GLenum what, GLuint index, GLint* size = nullptr,
               GLenum* type = nullptr) {
    GLint maxLength = 0;
    glGetProgramiv(program,
                   what == GL_ACTIVE_ATTRIBUTES ? GL_ACTIVE_ATTRIBUTE_MAX_LENGTH
                                                : GL_ACTIVE_UNIFORM_MAX_LENGTH,
                   &maxLength);
    std::vector<char> name(size_t(std::max(maxLength, 1) + 1), '\0');
    GLint s = 0;
    GLenum t = 0;
    if (what == GL_ACTIVE_ATTRIBUTES)
        glGetActiveAttrib(program, index, GLsizei(name.size()), nullptr, &s, &t, name.data());
    else
        glGetActiveUniform(program, index, GLsizei(name.size()), nullptr, &s, &t, name.data());
    if (size) *size = s;
    if (type) *type = t;
    return QString::fromUtf8(name.data());
}

// Reads one block's layout as GL laid it out, so that callers can place values by byte offset
// instead of working out the packing themselves.
UniformBlockReflection reflectBlock(GLuint program, GLuint block) {
    UniformBlockReflection reflection;
    GLint nameLength = 0, dataSize = 0, count = 0;
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_NAME_LENGTH, &nameLength);
    std::vector<char> name(size_t(std::max(nameLength, 1)), '\0');
    glGetActiveUniformBlockName(program, block, GLsizei(name.size()), nullptr, name.data());
    reflection.name = QString::fromUtf8(name.data());
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &dataSize);
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &count);
    reflection.dataSize = dataSize;
    // These are indices into the program's active uniforms, the same numbering nameAt() takes.
    std::vector<GLint> indices(static_cast<size_t>(count));
    if (count > 0)
        glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES,
                                  indices.data());
    const QString prefix = reflection.name + QLatin1Char('.');
    for (GLint index : indices) {
        const GLuint u = GLuint(index);
        GLint size = 0, offset = 0, matrixStride = 0;
        GLenum type = 0;
        QString memberName = nameAt(program, GL_ACTIVE_UNIFORMS, u, &size, &type);
        glGetActiveUniformsiv(program, 1, &u, GL_UNIFORM_OFFSET, &offset);
        glGetActiveUniformsiv(program, 1, &u, GL_UNIFORM_MATRIX_STRIDE, &matrixStride);
        // Members of a block with an instance name come as "Block.member".
        if (memberName.startsWith(prefix)) memberName = memberName.mid(prefix.size());
        // GL names an array by its first element: "Block.weights[0]" has become "weights[0]" above
        // and ends as "weights".
        if (memberName.endsWith(QLatin1String("[0]"))) memberName.chop(3);
        UniformMember member;
        member.name = memberName;
        member.dataType = dataType(type, size);
        member.offset = offset;
        member.matrixStride = matrixStride;
        member.arraySize = size;
        reflection.members.push_back(member);
    }
    // GL promises no order for the members, so they are sorted by offset before they are numbered.
    // Offsets 16, 0 and 64 get the indices 1, 0 and 2.
    std::sort(reflection.members.begin(), reflection.members.end(),
              [](const UniformMember& a, const UniformMember& b) { return a.offset < b.offset; });
    for (size_t i = 0; i < reflection.members.size(); ++i) reflection.members[i].index = int(i);
    return reflection;
}

// Everything about the program beyond linking; false with *error on a broken convention.
bool reflect(GLuint program, const QByteArray& vertexSource,
             std::optional<UniformBlockReflection>& vertexBlock,
             std::optional<UniformBlockReflection>& fragmentBlock, std::vector<int>& vertexInputs,
             std::vector<int>& samplers, QString* error) {
    GLint blocks = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint b = 0; b < blocks; ++b) {
        GLint byVertex = 0, byFragment = 0;
        glGetActiveUniformBlockiv(program, GLuint(b), GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER,
                                  &byVertex);
        glGetActiveUniformBlockiv(program, GLuint(b),
                                  GL_UNIFORM_BLOCK_REFERENCED_BY_FRAGMENT_SHADER, &byFragment);
        UniformBlockReflection reflection = reflectBlock(program, GLuint(b));
        // A block has a single binding point in the program, so it cannot follow both the vertex
        // and the fragment buffer.
        if (byVertex && byFragment) {
            *error = QStringLiteral("uniform block \"%1\" is used by both functions")
                         .arg(reflection.name);
            return false;
        }
        auto& slot = byVertex ? vertexBlock : fragmentBlock;
        // Each stage has one binding point, so a second block for the same slot would have no
        // buffer of its own.
        if (slot) {
            *error = QStringLiteral("a function declares two uniform blocks, \"%1\" and \"%2\"")
                         .arg(slot->name, reflection.name);
            return false;
        }
        // The binding is kept in the program object, so it is set once here and not again at each
        // draw.
        glUniformBlockBinding(program, GLuint(b),
                              byVertex ? kVertexBlockBinding : kFragmentBlockBinding);
        slot = std::move(reflection);
    }

    // Inputs the vertex function declares, active or not: their buffers never feed the block.
    static const QRegularExpression declaredInput(
        QStringLiteral("layout\\s*\\(\\s*location\\s*=\\s*(\\d+)\\s*\\)\\s*in\\b"));
    // vertexInputs is indexed by location: 0 means not declared, -1 declared but not read by the
    // program, and a positive number the floats per vertex. This pass over the source marks every
    // match -1, and the pass over GL's active attributes then overwrites those in use. A lone
    // "layout(location = 2) in" gives {0, 0, -1}, and {0, 0, 3} once GL reports it as an active
    // vec3.
    for (auto it = declaredInput.globalMatch(QString::fromUtf8(vertexSource)); it.hasNext();) {
        const int location = it.next().captured(1).toInt();
        // 30 is also the highest index setVertexBuffer() accepts, and the limit keeps a huge
        // number in the source from growing the vector.
        if (location < 0 || location > 30) continue;
        if (vertexInputs.size() <= size_t(location)) vertexInputs.resize(size_t(location) + 1, 0);
        vertexInputs[size_t(location)] = -1;
    }
    GLint attributes = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint a = 0; a < attributes; ++a) {
        GLenum type = 0;
        const QString name = nameAt(program, GL_ACTIVE_ATTRIBUTES, GLuint(a), nullptr, &type);
        const GLint location = glGetAttribLocation(program, name.toUtf8().constData());
        const int count = components(type);
        if (location < 0 || location > 30 || count == 0) {
            *error = QStringLiteral("vertex input \"%1\" is not a float vector").arg(name);
            return false;
        }
        if (vertexInputs.size() <= size_t(location)) vertexInputs.resize(size_t(location) + 1, 0);
        vertexInputs[size_t(location)] = count;
    }

    static const QRegularExpression samplerName(QStringLiteral("^inputTexture(\\d+)$"));
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    // glUniform1i below writes to the program in use, so this one has to be current during the
    // loop.
    glUseProgram(program);
    for (GLint u = 0; u < uniforms; ++u) {
        const GLuint index = GLuint(u);
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        // Members of uniform blocks are listed here too; reflectBlock() has dealt with them and
        // they have no location.
        if (block >= 0) continue;
        GLenum type = 0;
        GLint size = 0;
        const QString name = nameAt(program, GL_ACTIVE_UNIFORMS, index, &size, &type);
        const auto match = samplerName.match(name);
        // The digits in the name are the texture unit: "inputTexture3" gives 3. Any other name
        // gives -1 and is refused below.
        const int unit = match.hasMatch() ? match.captured(1).toInt() : -1;
        if (type != GL_SAMPLER_2D || unit < 0 || unit >= kMaxTextureInputs) {
            *error = QStringLiteral(
                         "uniform \"%1\" is neither in the uniform block nor a sampler2D "
                         "inputTexture0..%2")
                         .arg(name)
                         .arg(kMaxTextureInputs - 1);
            return false;
        }
        const GLint location = glGetUniformLocation(program, name.toUtf8().constData());
        // The unit is stored in the program, so draws only bind textures to units.
        glUniform1i(location, unit);
        // Units without a sampler stay -1, which draws skip. If inputTexture2 is the only one,
        // samplers becomes {-1, -1, location}.
        if (samplers.size() <= size_t(unit)) samplers.resize(size_t(unit) + 1, -1);
        samplers[size_t(unit)] = location;
    }
    glUseProgram(0);
    return true;
}

}  // namespace

// Each early return sets *error and releases the GL objects made so far. Once the state holds the
// program, its destructor does that instead.
std::shared_ptr<RenderPipelineState> PipelineBuilder::build(
    const RenderPipelineDescriptor& descriptor, std::weak_ptr<RenderThread> thread,
    QString* error) {
    if (!descriptor.vertexFunction || !descriptor.fragmentFunction) {
        *error = QStringLiteral("a pipeline needs a vertex and a fragment function");
        return nullptr;
    }
    if (descriptor.vertexFunction->functionType != FunctionType::Vertex ||
        descriptor.fragmentFunction->functionType != FunctionType::Fragment) {
        *error = QStringLiteral("\"%1\" and \"%2\" are not a vertex and a fragment function")
                     .arg(descriptor.vertexFunction->name, descriptor.fragmentFunction->name);
        return nullptr;
    }
    const GLuint vertex = compile(*descriptor.vertexFunction, error);
    if (!vertex) return nullptr;
    const GLuint fragment = compile(*descriptor.fragmentFunction, error);
    if (!fragment) {
        // The vertex shader is not yet attached to a program, so nothing else would delete it.
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so this is right whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        *error = QStringLiteral("they do not link: %1").arg(infoLog(program, true));
        // No state owns the program yet, so it is deleted by hand, after its log has been read.
        glDeleteProgram(program);
        return nullptr;
    }

    std::shared_ptr<RenderPipelineState> state(new RenderPipelineState);
    state->descriptor_ = descriptor;
    // The state takes the program before reflect() runs, so a refusal there cannot leak it.
    state->program_ = program;
    state->thread_ = std::move(thread);
    if (!reflect(program, descriptor.vertexFunction->source, state->vertexBlock_,
                 state->fragmentBlock_, state->vertexInputs_, state->samplers_, error))
        return nullptr;  // the state's destructor deletes the program
    return state;
}

}  // namespace platform::gpu
