/*
 * Compiles a vertex and a fragment shader, links them into one program and reports the driver's
 * log when a step fails. A Program owns its GL name and deletes it on destruction, so the context
 * must still be current then.
 */
#include "engine/render/gl/gl_program.h"

#include <string>

#include "engine/core/log.h"

namespace pursuit::gl {
namespace {

// Returns 0 on failure, with the shader object already deleted.
GLuint Compile(std::string_view name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof text - 1, nullptr, text);
    log::Platform("GL: {} {} shader does not compile: {}", name,
                  kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char text[2048] = {};
    glGetProgramInfoLog(id_, sizeof text - 1, nullptr, text);
    log::Platform("GL: {} program does not link: {}", name, text);
    glDeleteProgram(id_);
    // Keeps the destructor from deleting the name again.
    id_ = 0;
    return false;
  }
  // Every program samples its one texture from unit 0.
  glUseProgram(id_);
  // Programs without uTex, such as the shadow one, get -1 here and are skipped. The program stays
  // in use on return.
  if (GLint tex = Uniform("uTex"); tex >= 0) glUniform1i(tex, 0);
  return true;
}

}  // namespace pursuit::gl
