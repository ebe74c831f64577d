#pragma once
// Writes a record's field list (Reflect) straight to compact JSON text, without building a
// JsonValue first: the text is exactly what Json::Print(JsonFieldWriter::Write(record))
// gives, and a writer kept between texts allocates nothing once its string has grown. The
// game's saved record is written this way on every money event.
//
// Floats, and strings that need escaping, go through the codec's sink (JsonTextSink), so they
// are formatted as Print formats them; this class writes the punctuation, the booleans, the
// integers and the strings of plain ASCII (all field names), whose text every printer agrees
// on. Rotations, colours and object references take the JsonFieldWriter's own conversion (they
// are rare in records). A record's field names are unique, as the tree writer assumes too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Json.h"

namespace engine {

class JsonTextWriter final : public FieldVisitor {
 public:
  // out receives each text and must be the string the sink appends to.
  JsonTextWriter(std::string& out, JsonTextSink& sink);

  // Replaces out with the record's text.
  template <class T>
  void Write(T& record) {
    Begin();
    record.Reflect(*this);
    End();
  }

  bool Reading() const override { return false; }
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, Vector3& v) override;
  void Value(std::string_view name, Vector2& v) override;
  void Value(std::string_view name, Quaternion& v) override;
  void Value(std::string_view name, Color& v) override;
  void Object(std::string_view name, GameObject*& v) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void EndList() override;
  bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
  void EndMap() override;
  bool BeginNullable(std::string_view name, bool& present) override;
  void EndNullable() override;

 private:
  struct Level {
    bool array;
    bool empty;  // nothing written inside yet: no comma before the next entry
  };
  void Begin();
  void End();
  // The comma and, inside an object, the member name before a value.
  void Entry(std::string_view name);
  void Open(std::string_view name, bool array);
  void Close();
  void Float(float f);
  void String(std::string_view s);
  void Bool(bool b);
  void Int(int i);
  // A value the tree writer made (the rare kinds).
  void Emit(const JsonValue& v);

  std::string& out_;
  JsonTextSink& sink_;
  std::vector<Level> stack_;  // kept between texts
};

}  // namespace engine
