/*
 * Keeps parameters as name/value lists searched from the front, one list per type, each with a
 * parallel list of starting values. AddBool and AddInteger write both lists, the setters change
 * the current one, and ResetParameters copies the starting list back. A get or set that finds no
 * entry goes through WarnUndeclared and leaves the values as they were. Reflect fills the lists
 * from the field visitor and then takes what was read as the new starting values.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

template <class T>
T* Find(std::vector<std::pair<std::string, T>>& params, std::string_view name) {
  for (auto& [key, value] : params)
    if (key == name) return &value;
  return nullptr;
}

template <class T>
const T* Find(const std::vector<std::pair<std::string, T>>& params, std::string_view name) {
  for (const auto& [key, value] : params)
    if (key == name) return &value;
  return nullptr;
}

// Overwrites an existing entry instead of appending, so a name occurs once per list; Find stops at
// the first match and would not reach a second one.
template <class T>
void Declare(std::vector<std::pair<std::string, T>>& params, std::string_view name, T value) {
  if (T* p = Find(params, name)) {
    *p = value;
    return;
  }
  params.emplace_back(std::string(name), value);
}

// The declared parameters as a map for the field list, and back in declaration order.
template <class T>
void ReflectParams(FieldVisitor& v, std::string_view field,
                   std::vector<std::pair<std::string, T>>& params) {
  // The map sorts by name, so after reading "Run", "Dig" the list holds "Dig", "Run". When
  // writing, the list is not touched.
  std::map<std::string, T> map(params.begin(), params.end());
  v(field, map);
  if (v.Reading()) params.assign(map.begin(), map.end());
}

}  // namespace

void Animator::AddBool(std::string_view name, bool value) {
  Declare(bools_, name, value);
  Declare(startBools_, name, value);
}
void Animator::AddInteger(std::string_view name, int value) {
  Declare(integers_, name, value);
  Declare(startIntegers_, name, value);
}
void Animator::ResetParameters() {
  // Copies the whole list, so values set since the declaration are lost but the set of declared
  // names stays the same.
  bools_ = startBools_;
  integers_ = startIntegers_;
}
bool Animator::HasBool(std::string_view name) const { return Find(bools_, name) != nullptr; }
bool Animator::HasInteger(std::string_view name) const { return Find(integers_, name) != nullptr; }

void Animator::SetBool(std::string_view name, bool value) {
  if (bool* p = Find(bools_, name)) {
    *p = value;
    return;
  }
  WarnUndeclared("bool", name);
}

bool Animator::GetBool(std::string_view name) const {
  if (const bool* p = Find(bools_, name)) return *p;
  WarnUndeclared("bool", name);
  return false;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int* p = Find(integers_, name)) {
    *p = value;
    return;
  }
  WarnUndeclared("integer", name);
}

int Animator::GetInteger(std::string_view name) const {
  if (const int* p = Find(integers_, name)) return *p;
  WarnUndeclared("integer", name);
  return 0;
}

void Animator::AddClip(std::string name, float lengthSeconds) {
  clips_.push_back({std::move(name), lengthSeconds});
}

void Animator::WarnUndeclared(std::string_view kind, std::string_view name) const {
  // The kind is part of the key, so "bool:Run" and "integer:Run" are each reported once per
  // animator.
  std::string key = std::string(kind) + ":" + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  if (!Engine::HasCurrent()) return;
  std::string where = HasOwner() ? gameObject().Path() : std::string("(unattached)");
  Engine::Current().Log().Write("Animator on " + where + ": no " + std::string(kind) +
                                " parameter \"" + std::string(name) + "\"");
}

void Animator::Reflect(FieldVisitor& v) {
  ReflectParams(v, "bools", bools_);
  ReflectParams(v, "integers", integers_);
  v("clips", clips_);
  // When writing, stop here: copying now would turn the current pose into the one ResetParameters
  // returns to.
  if (!v.Reading()) return;
  startBools_ = bools_;
  startIntegers_ = integers_;
}

void Animator::CheckFields(std::vector<std::string>& problems) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    const AnimationClip& clip = clips_[i];
    // Gives "clips.0.name" for the first clip; a length of exactly 0 passes.
    std::string where = "clips." + std::to_string(i);
    if (clip.name.empty()) problems.push_back(where + ".name: a clip needs a name");
    if (clip.length < 0.0f) problems.push_back(where + ".length: expected 0 or more seconds");
  }
}

}  // namespace engine
