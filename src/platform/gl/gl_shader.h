// A GLSL program built from a vertex and a fragment source. Compile and link problems go to the log
// with the program's name; a program that failed has id 0 and must not be used.
#pragma once

#include <string_view>

#include "platform/gl/gl.h"

namespace platform {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    // Needs a current GL context; the program is kept for the run (no GL calls on destruction,
    // the context may already be gone).
    ~GlProgram() = default;

    // False (and the compiler's messages in the log) when a stage does not compile or link.
    bool build(std::string_view name, const char* vertex_source, const char* fragment_source);
    // Deletes the program, for owners that outlive it with their context current.
    void release();
    GLuint id() const { return id_; }
    // -1 when the program has no active uniform of that name.
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace platform
