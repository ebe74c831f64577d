#pragma once
// One field list per record or behaviour, walked in both directions.
//
// A saved record or a behaviour with scene-set fields lists its members once, in declaration
// order:
//
//     void Reflect(FieldVisitor& v) {
//       v("oneGame", oneGame);
//       v("currencyData", currencyData);      // a nested record with its own Reflect
//       v("CemeteryPrice", CemeteryPrice);    // std::map<int, UnlockData>
//       v("staffOfficePrice", staffOfficePrice);  // std::optional<UnlockData>: null when absent
//     }
//
// Writers (JSON output, the state dump) read the members; readers (JSON input, template and
// scene fields) assign them. A reader leaves a member untouched when its source lacks it.
// References to scene objects (GameObject*, Transform*, component pointers) are bound by path:
// a child path inside a template, a scene path inside a scene.
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class Component;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // True when the visitor assigns members (a reader); false when it only looks at them.
  virtual bool Reading() const = 0;

  // Leaves. Inside a list, name is empty; inside a map, name is the key.
  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Value(std::string_view name, Vector3& v) = 0;
  // Visitors without a form of their own for two components take it as (x, y, 0).
  virtual void Value(std::string_view name, Vector2& v) {
    Vector3 v3{v.x, v.y, 0.0f};
    Value(name, v3);
    if (Reading()) v = {v3.x, v3.y};
  }
  virtual void Value(std::string_view name, Quaternion& v) = 0;
  virtual void Value(std::string_view name, Color& v) = 0;
  // A reference to a scene object, by path.
  virtual void Object(std::string_view name, GameObject*& v) = 0;

  // Structure. Begin* returns false when a reader's source lacks the member (the caller then
  // skips it and must not call End*).
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  // count: a writer passes the size; a reader receives it.
  virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
  virtual void EndList() = 0;
  // keys: a reader receives them (a writer gets none: each value that follows is named by its
  // key).
  virtual bool BeginMap(std::string_view name, std::vector<std::string>& keys) = 0;
  virtual void EndMap() = 0;
  // A nested record that may be absent (JSON null). present: given by writers, set by readers.
  virtual bool BeginNullable(std::string_view name, bool& present) = 0;
  virtual void EndNullable() = 0;
  // A reader met a map key that does not parse as the map's key type.
  virtual void ReportBadKey(std::string_view /*key*/) {}

  template <class T>
  FieldVisitor& operator()(std::string_view name, T& value);
};

namespace detail {

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
  t.Reflect(v);
};

template <class T>
concept ComponentPointer =
    std::is_pointer_v<T> && std::derived_from<std::remove_pointer_t<T>, Component>;

// Resolves a component reference on the object a path names. Defined in GameObject.h users.
GameObject* OwnerOf(const Component* c);
GameObject* OwnerOf(const Transform* t);
Transform* TransformOf(GameObject* go);
template <class C>
C* ComponentOn(GameObject* go);

// A map key as its member name; an int's digits are written into digits (no allocation, as
// saving walks the record's maps every time).
inline std::string_view KeyText(int k, std::array<char, 12>& digits) {
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), k);
  return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}
inline std::string_view KeyText(const std::string& k, std::array<char, 12>&) { return k; }
bool ParseKey(const std::string& text, int& out);
inline bool ParseKey(const std::string& text, std::string& out) {
  out = text;
  return true;
}

}  // namespace detail

template <class T>
void Visit(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vector3> ||
                std::is_same_v<T, Vector2> || std::is_same_v<T, Quaternion> ||
                std::is_same_v<T, Color>) {
    v.Value(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    int i = static_cast<int>(value);
    v.Value(name, i);
    if (v.Reading()) value = static_cast<T>(i);
  } else if constexpr (std::is_same_v<T, GameObject*>) {
    v.Object(name, value);
  } else if constexpr (std::is_same_v<T, Transform*>) {
    GameObject* go = value ? detail::OwnerOf(value) : nullptr;
    v.Object(name, go);
    if (v.Reading()) value = go ? detail::TransformOf(go) : nullptr;
  } else if constexpr (detail::ComponentPointer<T>) {
    GameObject* go = value ? detail::OwnerOf(value) : nullptr;
    v.Object(name, go);
    if (v.Reading()) value = go ? detail::ComponentOn<std::remove_pointer_t<T>>(go) : nullptr;
  } else if constexpr (detail::Reflectable<T>) {
    if (!v.BeginRecord(name)) return;
    value.Reflect(v);
    v.EndRecord();
  } else {
    static_assert(sizeof(T) == 0, "no field visitor for this type");
  }
}

template <class T>
void Visit(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
  std::size_t count = list.size();
  if (!v.BeginList(name, count)) return;
  if (v.Reading()) list.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<T, bool>) {  // vector<bool> hands out proxies
      bool b = list[i];
      Visit(v, "", b);
      list[i] = b;
    } else {
      Visit(v, "", list[i]);
    }
  }
  v.EndList();
}

template <class T>
void Visit(FieldVisitor& v, std::string_view name, std::optional<T>& value) {
  bool present = value.has_value();
  if (!v.BeginNullable(name, present)) return;
  if (v.Reading()) {
    // Not emplace(): clang cannot tell yet that a record nested in its owner is constructible.
    if (present && !value) value = T{};
    if (!present) value.reset();
  }
  if (present) value->Reflect(v);
  v.EndNullable();
}

template <class K, class T>
void Visit(FieldVisitor& v, std::string_view name, std::map<K, T>& map) {
  // Readers fill the keys; writers name each member as they go, so they get none.
  std::vector<std::string> keys;
  if (!v.BeginMap(name, keys)) return;
  if (v.Reading()) {
    map.clear();
    for (const std::string& text : keys) {
      K key{};
      if (!detail::ParseKey(text, key)) {
        v.ReportBadKey(text);
        continue;
      }
      Visit(v, text, map[key]);
    }
  } else {
    std::array<char, 12> digits;
    for (auto& [k, value] : map) Visit(v, detail::KeyText(k, digits), value);
  }
  v.EndMap();
}

template <class T>
FieldVisitor& FieldVisitor::operator()(std::string_view name, T& value) {
  Visit(*this, name, value);
  return *this;
}

}  // namespace engine
