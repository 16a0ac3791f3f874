/*
 * Turns a content file of names, shapes, sizes and colours into templates and sprites. Register
 * finds the file, reads it whole into a PlaceholderCatalogue and then walks its two lists. The
 * structs above it describe the file's layout through DeclareFields, and MeshOf and ObjectName
 * derive what a template's builder needs. Because reading comes first, a file that fails to read
 * registers nothing.
 */
#include "game/gameplay/placeholder_assets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/data/data_file.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/resources/content_files.h"
#include "engine/data/data_error.h"

namespace {

enum class PlaceholderShape { Box, Disc, Ball };

// These are the spellings a data file uses for the shape. The parameter has no name because its
// type alone selects the overload.
std::array<engine::EnumName<PlaceholderShape>, 3> EnumNames(PlaceholderShape) {
  return {{{"Box", PlaceholderShape::Box}, {"Disc", PlaceholderShape::Disc}, {"Ball", PlaceholderShape::Ball}}};
}

struct PlaceholderModel {
  std::string name;
  PlaceholderShape shape = PlaceholderShape::Box;
  glm::vec3 size{1.0f};
  engine::Color color;
  static void DeclareFields(engine::DataFields<PlaceholderModel>& fields) {
    fields.Add("name", &PlaceholderModel::name)
        .Add("shape", &PlaceholderModel::shape)
        .Add("size", &PlaceholderModel::size)
        .Add("color", &PlaceholderModel::color);
  }
};

struct PlaceholderPicture {
  std::string name;
  glm::vec2 size{128.0f};
  engine::Color color;
  static void DeclareFields(engine::DataFields<PlaceholderPicture>& fields) {
    fields.Add("name", &PlaceholderPicture::name)
        .Add("size", &PlaceholderPicture::size, glm::vec2(128.0f))
        .Add("color", &PlaceholderPicture::color);
  }
};

struct PlaceholderCatalogue {
  std::vector<PlaceholderModel> models;
  std::vector<PlaceholderPicture> sprites;
  static void DeclareFields(engine::DataFields<PlaceholderCatalogue>& fields) {
    fields.Add("models", &PlaceholderCatalogue::models, {}).Add("sprites", &PlaceholderCatalogue::sprites, {});
  }
};

// How much of size counts depends on the shape: a ball reads x, a disc x and y, a box all three. A
// ball of size (0.5, 2, 2) is built from 0.5 alone.
engine::Mesh MeshOf(const PlaceholderModel& model) {
  switch (model.shape) {
    case PlaceholderShape::Disc:
      return engine::Mesh::Cylinder(model.size.x, model.size.y);
    case PlaceholderShape::Ball:
      return engine::Mesh::Sphere(model.size.x);
    case PlaceholderShape::Box:
      break;
  }
  return engine::Mesh::Box(model.size);
}

// The object is named after the last part of the template's name ("Models/Items/Lamp": "Lamp").
std::string ObjectName(const std::string& templateName) {
  // Without a slash the whole name is used; a name that ends in a slash gives an empty one.
  const auto slash = templateName.rfind('/');
  return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

}  // namespace

void PlaceholderAssets::Register(std::string_view file) {
  // The name is tried as given and with .json added, so callers may leave the extension out.
  const auto path = engine::FindContentFile(file, {"", ".json"});
  if (!path) throw engine::DataError(std::string(file), "", "no such data file in the content folder");
  const auto catalogue = engine::ReadDataFile<PlaceholderCatalogue>(*path, engine::ContentRelativeName(*path));
  for (const PlaceholderModel& model : catalogue.models) {
    // Made once per model, outside the builder, so all objects built from this template share it
    // and a change to the shared material recolours them together.
    auto material = std::make_shared<engine::Material>(ObjectName(model.name));
    material->SetColor(model.color);
    // Name and mesh are captured by value because the catalogue is gone when Register returns,
    // while the builder can run much later. The template keeps the full name, so two paths that
    // end in "Lamp" stay separate templates though their objects are named alike.
    engine::Template::Register(model.name, [name = ObjectName(model.name), mesh = MeshOf(model), material] {
      engine::GameObject* object = engine::GameObject::Create(name);
      auto* renderer = object->AddComponent<engine::MeshRenderer>();
      renderer->SetMesh(mesh);
      renderer->SetSharedMaterial(material);
      return object;
    });
  }
  for (const PlaceholderPicture& picture : catalogue.sprites) {
    engine::SpriteRegistry::RegisterPlaceholder(picture.name, picture.size, picture.color);
  }
}
