#pragma once
// A linked GLSL program and its uniform locations, looked up once by name.
#include <epoxy/gl.h>

#include <string_view>

namespace pursuit::gl {

class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // Compiles and links; on failure writes the driver's log to the platform log.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
};

}  // namespace pursuit::gl
