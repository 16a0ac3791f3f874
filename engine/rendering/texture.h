#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of the image assets a renderer or UI element can show. Assets are shared, not scene
// objects: they are held by shared_ptr.
class Texture {
 public:
  virtual ~Texture() = default;
  // The size in pixels, and the name the registries and messages use.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 protected:
  Texture(int width, int height) : width_(width), height_(height) {}
  int width_;
  int height_;
  std::string name_;
};

}  // namespace engine
