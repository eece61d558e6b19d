/*
 * Compiles two stages, links them and keeps the program's id, with failures logged under the given
 * name. build() sends each stage through compile(), and both get the driver's message from
 * info_log(); the id is stored only once linking has worked. A GL context must be current
 * throughout.
 */
#include "platform/gl/gl_shader.h"

#include <string>

#include "engine/core/log.h"

namespace platform {

namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero, so 1 means an empty log.
    if (length <= 1) return "(no message)";
    std::string text(static_cast<std::size_t>(length), '\0');
    GLsizei written = 0;
    program ? glGetProgramInfoLog(object, length, &written, text.data())
            : glGetShaderInfoLog(object, length, &written, text.data());
    text.resize(static_cast<std::size_t>(written));
    return text;
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::log::error("GL shader \"", name, "\" (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           " stage) does not compile: ", info_log(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlProgram::build(std::string_view name, const char* vertex_source, const char* fragment_source) {
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_source);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment_source);
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::log::error("GL shader \"", name, "\" does not link: ", info_log(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    // With the id back at 0, a second call does nothing.
    id_ = 0;
}

}  // namespace platform
