#pragma once
// The two JSON sides of a field list (Reflect): JsonFieldWriter builds a JSON value from a
// record or behaviour, JsonFieldReader assigns one from a JSON value.
//
// Forms: records are objects with members in declaration order; lists are arrays; maps are
// objects keyed by decimal text or string; an absent nullable record is null; enums are ints;
// Vector3 is [x, y, z]; Vector2 is [x, y]; Quaternion is Euler degrees [x, y, z] (a reader also
// takes [x, y, z, w]);
// Color is "#RRGGBBAA" text (a reader also takes "#RGB", "#RRGGBB", names and [r, g, b(, a)]);
// references to scene objects are path text (null for none), resolved through callbacks.
//
// The reader accepts whole numbers for floats and numbers written with a fraction for ints
// when the value is whole (15.0 -> 15). A member its source lacks is left untouched. Anything
// else that does not fit (a string where a number belongs, 7.5 for an int, a list of the wrong
// shape, an object path that names nothing) is an error naming the field's path
// ("CemeteryPrice.3.price: expected a number, found string"); reading goes on so that every
// error is reported at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Json.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
 public:
  // How a scene object reference is written; the default writes GameObject::Path().
  using PathOf = std::function<std::string(const GameObject&)>;
  explicit JsonFieldWriter(PathOf pathOf = {});

  // The value built so far: the top-level object.
  const JsonValue& Result() const { return root_; }
  JsonValue TakeResult() { return std::move(root_); }

  template <class T>
  static JsonValue Write(T& record) {
    JsonFieldWriter w;
    record.Reflect(w);
    return w.TakeResult();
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
  JsonValue& Put(std::string_view name, JsonValue value);
  JsonValue root_ = JsonValue::MakeObject();
  std::vector<JsonValue*> stack_;
  PathOf pathOf_;
};

class JsonFieldReader final : public FieldVisitor {
 public:
  // Finds the scene object a path names (nullptr when none).
  using Resolve = std::function<GameObject*(const std::string& path)>;
  explicit JsonFieldReader(const JsonValue& source, Resolve resolve = {});

  template <class T>
  static bool Read(const JsonValue& source, T& record, std::vector<std::string>& errors) {
    JsonFieldReader r(source);
    record.Reflect(r);
    errors = r.Errors();
    return errors.empty();
  }

  // Members of an object that no field asked for, as paths ("Hearse.rotSpeedd"): the asset
  // loader reports them. Complete once the fields have been read (the top-level object's
  // members are checked when asked).
  void SetCollectUnknown(bool collect) { collectUnknown_ = collect; }
  std::vector<std::string> Unknown() const;
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }

  bool Reading() const override { return true; }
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
  void ReportBadKey(std::string_view key) override;

 private:
  struct Frame {
    const JsonValue* value;
    std::string path;
    std::size_t next = 0;              // arrays: the next element
    std::vector<std::string> visited;  // objects: members asked for
  };
  // The member (object), the next element (array) or nullptr when the source lacks it.
  const JsonValue* Take(std::string_view name);
  std::string PathOf(std::string_view name) const;
  void Error(std::string_view name, const std::string& message);
  bool Expect(std::string_view name, const JsonValue& v, bool ok, const char* what);
  void Push(const JsonValue& v, std::string_view name);
  void Pop();
  static void AddUnvisited(const Frame& frame, std::vector<std::string>& out);

  std::vector<Frame> stack_;
  std::vector<bool> nullablePushed_;
  std::vector<std::string> errors_;
  std::vector<std::string> unknown_;
  Resolve resolve_;
  bool collectUnknown_ = false;
};

}  // namespace engine
