#pragma once
// The leaves of compact JSON text, appended to a caller's string by the installed codec: the
// same bytes its Print gives for the same values (numbers, string escapes and all). The
// punctuation between them ({ } [ ] , :) is the caller's to write. A sink is made once and
// used for many texts, so writing a text allocates nothing once the string has grown.
#include <cstdint>
#include <string_view>

namespace engine {

class JsonTextSink {
 public:
  virtual ~JsonTextSink() = default;
  virtual void Null() = 0;
  virtual void Bool(bool b) = 0;
  virtual void Int(std::int64_t i) = 0;
  // A JsonValue's number as AsDouble gives it (a float already turned into its double).
  virtual void Double(double d) = 0;
  // Quoted and escaped; also used for member names.
  virtual void String(std::string_view s) = 0;
};

}  // namespace engine
