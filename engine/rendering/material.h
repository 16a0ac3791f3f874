#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/rendering/texture.h"

namespace engine {

// How a surface is drawn: a main colour and texture (with offset and scale) and named float,
// colour and texture properties. Materials are shared assets, held by shared_ptr; a renderer
// clones one when code asks for its own instance.
class Material {
 public:
  // White, without a texture, offset 0 and scale 1.
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  // The name shown in messages (a renderer's own copy adds " (Instance)").
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The tint multiplied into what the material draws.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  // The main texture (null: the colour alone) and where it is sampled: uv * scale + offset.
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  glm::vec2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(glm::vec2 offset) { mainTextureOffset_ = offset; }
  glm::vec2 mainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(glm::vec2 scale) { mainTextureScale_ = scale; }

  // Named properties; setting a name again replaces its value, whatever its type was. A
  // getter of a name that holds no value of its type gives 0, clear or null.
  bool HasProperty(const std::string& property) const { return properties_.count(property) > 0; }
  void SetFloat(const std::string& property, float value) { properties_[property] = value; }
  float GetFloat(const std::string& property) const;
  void SetColor(const std::string& property, Color value) { properties_[property] = value; }
  Color GetColor(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> value) { properties_[property] = std::move(value); }
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;

  // A copy named "<name> (Instance)", for a renderer's own material.
  std::shared_ptr<Material> CloneInstance() const;

 private:
  using Property = std::variant<float, Color, std::shared_ptr<Texture>>;
  template <class T>
  T Get(const std::string& property, T fallback) const;

  std::string name_;
  Color color_ = Color::White();
  std::shared_ptr<Texture> mainTexture_;
  glm::vec2 mainTextureOffset_{0.0f};
  glm::vec2 mainTextureScale_{1.0f};
  std::map<std::string, Property> properties_;
};

}  // namespace engine
