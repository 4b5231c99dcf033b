// Shader compilation with the version line of the running GL.
#include "desktop/Shader.h"

#include <cstring>

#include "platform/core/Log.h"

namespace app {
namespace {

// Turns a vertex body and a fragment body into one linked GL program. The bodies carry no version
// line: Compile puts the one that fits the running GL in front of each, so a context has to be
// current before Build is called. A stage that fails to compile comes back as 0, and Build then
// stops before linking.
const char* VersionLine() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = version && std::strstr(version, "OpenGL ES") != nullptr;
  return es ? "#version 300 es\nprecision mediump float;\nprecision mediump sampler2DShadow;\n"
            : "#version 330 core\n";
}

GLuint Compile(GLenum kind, const char* body) {
  GLuint s = glCreateShader(kind);
  // GL joins the strings in order, which puts the version line first, as GLSL demands.
  const char* parts[] = {VersionLine(), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    platform::Log::Error("Shader does not compile: ", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

bool Shader::Build(const char* vertexBody, const char* fragmentBody) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The program keeps attached shaders alive, so this just flags them to go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    platform::Log::Error("Shader does not link: ", log);
    return false;
  }
  return true;
}

}  // namespace app
