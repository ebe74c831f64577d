/*
 * Keeps two maps, name to factory for creating components and concrete type to name for writing
 * them back.
 */
#include "platform/engine/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
  // Copies the name before the next line moves it away. A type registered under two names can be
  // created by either, but NameOf gives the later one.
  names_[type] = name;
  factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
  auto it = names_.find(typeid(component));
  return it == names_.end() ? std::string_view{} : std::string_view{it->second};
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& [name, _] : factories_) names.push_back(name);
  return names;
}

}  // namespace engine
