// Shader: one GLSL program compiled from sources written for GLSL 3.30 core and GLSL ES 3.00.
#pragma once

#include <string>

#include "desktop/Gl.h"

namespace app {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  /// Compiles and links; false (with a log line) on errors.
  bool Build(const char* vertexBody, const char* fragmentBody);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace app
