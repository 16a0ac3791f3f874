/*
 * Looks up named properties so that a missing name and a value of another type both end in the
 * caller's fallback, and makes renamed copies.
 */
#include "engine/rendering/material.h"

namespace engine {

template <class T>
T Material::Get(const std::string& property, T fallback) const {
  const auto it = properties_.find(property);
  if (it == properties_.end()) return fallback;
  // Null when the name was last set with another type, so GetFloat on a colour gives 0 and does
  // not throw.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : fallback;
}

float Material::GetFloat(const std::string& property) const { return Get<float>(property, 0.0f); }

Color Material::GetColor(const std::string& property) const { return Get<Color>(property, Color::Clear()); }

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  return Get<std::shared_ptr<Texture>>(property, nullptr);
}

std::shared_ptr<Material> Material::CloneInstance() const {
  // Copies the property map but shares the textures, since only their pointers are copied.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

}  // namespace engine
