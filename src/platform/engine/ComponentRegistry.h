#pragma once
// Component types by the names templates and scenes use ("BoxCollider", "Hearse").
//
// Registration is explicit: the engine registers its own components in
// RegisterEngineComponents (EngineComponents.cpp) and the game registers its behaviours from
// its own list at start-up. Nothing registers itself from a static initialiser, because the
// linker drops unreferenced objects of a static library and their registrations with them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Makes T known under name. A second registration of the same name replaces the first.
  template <class T>
  void Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Add(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
  }
  void Add(std::string name, std::type_index type, Factory factory);

  bool Has(std::string_view name) const;
  // A new component of the named type; nullptr when the name is unknown.
  std::unique_ptr<Component> Create(std::string_view name) const;
  // The name a component's type was registered under ("" when it was not): the state dump
  // and tools write components back by this name.
  std::string_view NameOf(const Component& component) const;
  // Every registered name, sorted (for messages and tools).
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace engine
