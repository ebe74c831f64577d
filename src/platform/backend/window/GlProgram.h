#pragma once
// One linked OpenGL shader program. Compile and link errors throw with the driver's log, so
// a broken shader stops the window at start-up with a clear message.
#include <string>

namespace backend {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  ~GlProgram();

  unsigned Id() const { return id_; }
  void Use() const;
  // -1 when the program has no such active uniform (the GL ignores writes to -1).
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace backend
