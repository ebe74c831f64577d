/*
 * Writes named fields into a JSON tree and reads them back. Both classes keep a stack of open
 * containers: a Begin method that enters one pushes it, the matching End pops it, and fields go to
 * or come from the top, by name in an object and by position in an array. The reader collects
 * errors with dotted paths instead of stopping, and leaves a field as it was when its value is
 * absent or malformed. It can also list keys that nobody asked for.
 */
#include "platform/engine/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/GameObject.h"

namespace engine {

namespace {

JsonValue Vec3(Vector3 v) {
  return JsonValue::MakeArray(
      {JsonValue::Float(v.x), JsonValue::Float(v.y), JsonValue::Float(v.z)});
}

// Euler angles to the nearest 1e-4 degree, so that a yaw of 90 is written 90.0 rather than
// 89.99999 (far below anything the game can show), in [0, 360) and never -0.0.
Vector3 TidyDegrees(Vector3 e) {
  auto tidy = [](float degrees) {
    float rounded = std::round(degrees * 1e4f) / 1e4f;
    // Rounding can reach the full turn: 359.99997 becomes 360.0 and is written as 0.
    return rounded >= 360.0f ? 0.0f : rounded + 0.0f;  // + 0.0f turns -0.0 into 0.0
  };
  return {tidy(e.x), tidy(e.y), tidy(e.z)};
}

std::string HtmlText(const Color& c) {
  auto byte = [](float f) {
    // Clamped before scaling so that each channel fits two hex digits: 0.5 gives 127.5, rounds to
    // 128 and prints as 80. A NaN channel ends up as 0, because fmax returns its other argument.
    int i = static_cast<int>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255.0f));
    return i;
  };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Reads [n0, n1, ...] of numbers into out; false when the shape is wrong.
bool Numbers(const JsonValue& v, std::size_t minCount, std::size_t maxCount, float* out) {
  if (!v.IsArray()) return false;
  const auto& a = v.AsArray();
  // out must have room for maxCount floats. Slots past the array's size are left untouched, which
  // lets a caller preset defaults.
  if (a.size() < minCount || a.size() > maxCount) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i].IsNumber()) return false;
    // A bad element further on still returns false after earlier slots were written, so callers
    // read into a local array and assign only on success.
    out[i] = static_cast<float>(a[i].AsDouble());
  }
  return true;
}

}  // namespace

// ---- writer -------------------------------------------------------------------------------

JsonFieldWriter::JsonFieldWriter(PathOf pathOf) : pathOf_(std::move(pathOf)) {
  stack_.push_back(&root_);
}

JsonValue& JsonFieldWriter::Put(std::string_view name, JsonValue value) {
  // The stack points into the tree itself. Those pointers hold because only the innermost
  // container grows; its ancestors gain no members until it has been popped.
  JsonValue& top = *stack_.back();
  // Array elements have no names, so name is ignored here.
  if (top.IsArray()) return top.Push(std::move(value));
  return top.Set(std::string(name), std::move(value));
}

void JsonFieldWriter::Value(std::string_view name, bool& v) { Put(name, JsonValue::Bool(v)); }
void JsonFieldWriter::Value(std::string_view name, int& v) { Put(name, JsonValue::Int(v)); }
void JsonFieldWriter::Value(std::string_view name, float& v) { Put(name, JsonValue::Float(v)); }
void JsonFieldWriter::Value(std::string_view name, std::string& v) {
  Put(name, JsonValue::String(v));
}
void JsonFieldWriter::Value(std::string_view name, Vector3& v) { Put(name, Vec3(v)); }
void JsonFieldWriter::Value(std::string_view name, Vector2& v) {
  Put(name, JsonValue::MakeArray({JsonValue::Float(v.x), JsonValue::Float(v.y)}));
}
void JsonFieldWriter::Value(std::string_view name, Quaternion& v) {
  // Written as three Euler angles; the reader tells this form from a four-number quaternion by its
  // length.
  Put(name, Vec3(TidyDegrees(v.EulerAngles())));
}
void JsonFieldWriter::Value(std::string_view name, Color& v) {
  // Eight bits per channel, so a colour read back may differ slightly from the one written.
  Put(name, JsonValue::String(HtmlText(v)));
}

void JsonFieldWriter::Object(std::string_view name, GameObject*& v) {
  if (!v) {
    Put(name, JsonValue::Null());
    return;
  }
  // The caller's path function takes precedence, which lets references be written relative to
  // something other than the object's own Path.
  Put(name, JsonValue::String(pathOf_ ? pathOf_(*v) : v->Path()));
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
  stack_.push_back(&Put(name, JsonValue::MakeObject()));
  return true;
}
void JsonFieldWriter::EndRecord() { stack_.pop_back(); }

bool JsonFieldWriter::BeginList(std::string_view name, std::size_t&) {
  // The count is not needed, as the array grows with each Put.
  stack_.push_back(&Put(name, JsonValue::MakeArray()));
  return true;
}
void JsonFieldWriter::EndList() { stack_.pop_back(); }

bool JsonFieldWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
  stack_.push_back(&Put(name, JsonValue::MakeObject()));
  return true;
}
void JsonFieldWriter::EndMap() { stack_.pop_back(); }

bool JsonFieldWriter::BeginNullable(std::string_view name, bool& present) {
  if (!present) {
    Put(name, JsonValue::Null());
    // Nothing was pushed, so EndNullable must not follow a false result; it would pop the
    // enclosing container.
    return false;
  }
  stack_.push_back(&Put(name, JsonValue::MakeObject()));
  return true;
}
void JsonFieldWriter::EndNullable() { stack_.pop_back(); }

// ---- reader -------------------------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const JsonValue& source, Resolve resolve)
    : resolve_(std::move(resolve)) {
  // The frame keeps a pointer to source, which must therefore outlive the reader.
  stack_.push_back({&source, "", 0, {}});
  if (!source.IsObject())
    errors_.push_back(std::string("expected an object, found ") +
                      JsonValue::TypeName(source.GetType()));
}

std::string JsonFieldReader::PathOf(std::string_view name) const {
  const Frame& top = stack_.back();
  // Take has already moved next past the element being read, hence the minus one: the third
  // element of "items" has next at 3 and is reported as "items.2".
  std::string part =
      top.value->IsArray() ? std::to_string(top.next == 0 ? 0 : top.next - 1) : std::string(name);
  if (top.path.empty()) return part;
  return top.path + "." + part;
}

const JsonValue* JsonFieldReader::Take(std::string_view name) {
  Frame& top = stack_.back();
  if (top.value->IsArray()) {
    const auto& a = top.value->AsArray();
    if (top.next >= a.size()) return nullptr;
    // The element is consumed whatever its type turns out to be, so one bad entry does not shift
    // those after it.
    return &a[top.next++];
  }
  if (!top.value->IsObject()) return nullptr;
  // Noted even when the key is absent or its value is later refused, so a malformed field is not
  // reported as unknown as well.
  if (collectUnknown_) top.visited.emplace_back(name);
  return top.value->Find(name);
}

void JsonFieldReader::Error(std::string_view name, const std::string& message) {
  errors_.push_back(PathOf(name) + ": " + message);
}

bool JsonFieldReader::Expect(std::string_view name, const JsonValue& v, bool ok, const char* what) {
  if (ok) return true;
  Error(name, std::string("expected ") + what + ", found " + JsonValue::TypeName(v.GetType()));
  return false;
}

void JsonFieldReader::Push(const JsonValue& v, std::string_view name) {
  // Worked out before the push, because PathOf looks at the top frame, which must still be the
  // parent.
  std::string path = PathOf(name);
  stack_.push_back({&v, std::move(path), 0, {}});
}

void JsonFieldReader::AddUnvisited(const Frame& frame, std::vector<std::string>& out) {
  if (!frame.value->IsObject()) return;
  for (const auto& [key, _] : frame.value->AsObject()) {
    bool seen = false;
    for (const auto& v : frame.visited) seen = seen || v == key;
    // An unknown object is listed once under its own key; its contents are not searched.
    if (!seen) out.push_back(frame.path.empty() ? key : frame.path + "." + key);
  }
}

void JsonFieldReader::Pop() {
  // The visited names live in the frame, so they have to be compared before it is popped.
  if (collectUnknown_) AddUnvisited(stack_.back(), unknown_);
  stack_.pop_back();
}

std::vector<std::string> JsonFieldReader::Unknown() const {
  // Works on a copy, so asking twice does not list the top-level keys twice. Records still open
  // below the top level are not covered until they are popped.
  std::vector<std::string> all = unknown_;
  // The top-level object is never popped.
  if (collectUnknown_) AddUnvisited(stack_.front(), all);
  return all;
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
  const JsonValue* j = Take(name);
  if (j && Expect(name, *j, j->IsBool(), "true or false")) v = j->AsBool();
}

void JsonFieldReader::Value(std::string_view name, int& v) {
  const JsonValue* j = Take(name);
  if (!j || !Expect(name, *j, j->IsNumber(), "a number")) return;
  double d = j->AsDouble();
  // Whole floats pass, so 15.0 reads as 15 while 15.5 is an error. The range test must precede the
  // cast, since converting a double that does not fit an int is undefined.
  if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) {
    Error(name, "expected a whole number, found " + std::to_string(d));
    return;
  }
  v = static_cast<int>(d);
}

void JsonFieldReader::Value(std::string_view name, float& v) {
  const JsonValue* j = Take(name);
  if (j && Expect(name, *j, j->IsNumber(), "a number")) v = static_cast<float>(j->AsDouble());
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
  const JsonValue* j = Take(name);
  if (j && Expect(name, *j, j->IsString(), "text")) v = j->AsString();
}

void JsonFieldReader::Value(std::string_view name, Vector3& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  float n[3];
  if (!Numbers(*j, 3, 3, n)) {
    Error(name, "expected [x, y, z]");
    return;
  }
  v = {n[0], n[1], n[2]};
}

void JsonFieldReader::Value(std::string_view name, Vector2& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  float n[2];
  if (!Numbers(*j, 2, 2, n)) {
    Error(name, "expected [x, y]");
    return;
  }
  v = {n[0], n[1]};
}

void JsonFieldReader::Value(std::string_view name, Quaternion& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  float n[4];
  if (!Numbers(*j, 3, 4, n)) {
    Error(name, "expected Euler degrees [x, y, z] or [x, y, z, w]");
    return;
  }
  if (j->AsArray().size() == 3) {
    v = Quaternion::Euler(n[0], n[1], n[2]);
  } else {
    // Normalised because hand-written or rounded components need not have unit length.
    v = Quaternion(n[0], n[1], n[2], n[3]).Normalized();
  }
}

void JsonFieldReader::Value(std::string_view name, Color& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (j->IsString()) {
    if (auto c = Color::ParseHtml(j->AsString())) {
      v = *c;
    } else {
      Error(name, "\"" + j->AsString() + "\" is not a colour");
    }
    return;
  }
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red. Numbers are taken as they are, without
  // clamping.
  float n[4] = {1, 1, 1, 1};
  if (!Numbers(*j, 3, 4, n)) {
    Error(name, "expected a colour (\"#RRGGBB\" or [r, g, b, a])");
    return;
  }
  v = {n[0], n[1], n[2], n[3]};
}

void JsonFieldReader::Object(std::string_view name, GameObject*& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (j->IsNull()) {
    // An explicit null clears the reference, whereas a missing key leaves it alone.
    v = nullptr;
    return;
  }
  if (!Expect(name, *j, j->IsString(), "an object path")) return;
  // Without a resolver every path counts as not found and is reported.
  GameObject* found = resolve_ ? resolve_(j->AsString()) : nullptr;
  if (!found) {
    Error(name, "no object at \"" + j->AsString() + "\"");
    return;
  }
  v = found;
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
  const JsonValue* j = Take(name);
  if (!j || !Expect(name, *j, j->IsObject(), "an object")) return false;
  Push(*j, name);
  return true;
}
void JsonFieldReader::EndRecord() { Pop(); }

bool JsonFieldReader::BeginList(std::string_view name, std::size_t& count) {
  const JsonValue* j = Take(name);
  if (!j || !Expect(name, *j, j->IsArray(), "a list")) return false;
  // Set only on success. After false neither count nor the stack has changed, so EndList must be
  // called only after true.
  count = j->AsArray().size();
  Push(*j, name);
  return true;
}
void JsonFieldReader::EndList() { Pop(); }

bool JsonFieldReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
  const JsonValue* j = Take(name);
  if (!j || !Expect(name, *j, j->IsObject(), "an object")) return false;
  keys.clear();
  // Keys are copied in document order; the caller then reads each entry by its key, which also
  // marks it as visited.
  for (const auto& [key, _] : j->AsObject()) keys.push_back(key);
  Push(*j, name);
  return true;
}
void JsonFieldReader::EndMap() { Pop(); }

bool JsonFieldReader::BeginNullable(std::string_view name, bool& present) {
  const JsonValue* j = Take(name);
  if (!j) return false;
  // Unlike the writer, the reader returns true for null, so the caller has to check present before
  // reading fields and must still call EndNullable.
  if (j->IsNull()) {
    present = false;
    nullablePushed_.push_back(false);  // the caller resets the value; nothing to read
    return true;
  }
  if (!Expect(name, *j, j->IsObject(), "an object or null")) return false;
  present = true;
  Push(*j, name);
  nullablePushed_.push_back(true);
  return true;
}

void JsonFieldReader::EndNullable() {
  // Null pushed no frame, so popping regardless would close the parent. The flags form a stack of
  // their own because nullables can nest.
  bool pushed = nullablePushed_.back();
  nullablePushed_.pop_back();
  if (pushed) Pop();
}

void JsonFieldReader::ReportBadKey(std::string_view key) {
  // Uses the open map's own path, since the key itself is at fault and no value has been taken for
  // it.
  errors_.push_back(stack_.back().path + ": \"" + std::string(key) + "\" is not a number key");
}

}  // namespace engine
