/*
 * Turns the art file into templates and placeholder sprites. The file is read into a catalogue of
 * plain structs, then each model is prepared once into meshes and materials, and these are stored
 * inside the function registered under the model's name. Calling that function builds a fresh
 * object with one child per part. The copies share the prepared materials, so a change made to a
 * shared material shows on every copy.
 */
#include "game/content/model_assets.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/resources/content_files.h"

namespace {

enum class PartShape { Box, Disc, Ball };

std::array<engine::EnumName<PartShape>, 3> EnumNames(PartShape) {
  return {{{"Box", PartShape::Box}, {"Disc", PartShape::Disc}, {"Ball", PartShape::Ball}}};
}

// One coloured shape of a model: a box, a cylinder standing along Y or an ellipsoid, of `size`
// centred at `at`, turned by `turn` (Euler degrees), all in the model's space.
struct ModelPart {
  PartShape shape = PartShape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 at{0.0f};
  glm::vec3 turn{0.0f};
  engine::Color color;
  static void DeclareFields(engine::DataFields<ModelPart>& fields) {
    fields.Add("shape", &ModelPart::shape)
        .Add("size", &ModelPart::size)
        .Add("at", &ModelPart::at, glm::vec3(0.0f))
        .Add("turn", &ModelPart::turn, glm::vec3(0.0f))
        .Add("color", &ModelPart::color);
  }
};

struct ModelArt {
  std::string name;
  std::vector<ModelPart> parts;
  static void DeclareFields(engine::DataFields<ModelArt>& fields) {
    fields.Add("name", &ModelArt::name).Add("parts", &ModelArt::parts);
  }
};

struct SpriteArt {
  std::string name;
  glm::vec2 size{128.0f};
  engine::Color color;
  static void DeclareFields(engine::DataFields<SpriteArt>& fields) {
    fields.Add("name", &SpriteArt::name).Add("size", &SpriteArt::size, glm::vec2(128.0f)).Add("color", &SpriteArt::color);
  }
};

struct ArtCatalogue {
  std::vector<ModelArt> models;
  std::vector<SpriteArt> sprites;
  static void DeclareFields(engine::DataFields<ArtCatalogue>& fields) {
    fields.Add("models", &ArtCatalogue::models, {}).Add("sprites", &ArtCatalogue::sprites, {});
  }
};

// Box leaves the switch and is built by the last line, so the function returns a mesh on every
// path.
engine::Mesh MeshOf(const ModelPart& part) {
  switch (part.shape) {
    case PartShape::Disc:
      return {engine::MeshShape::Cylinder, part.size, {}};
    case PartShape::Ball:
      return {engine::MeshShape::Sphere, part.size, {}};
    case PartShape::Box:
      break;
  }
  return engine::Mesh::Box(part.size);
}

// The object is named after the last part of the template's name ("Models/Items/Lamp": "Lamp").
std::string ObjectName(const std::string& templateName) {
  // A name without a slash is used whole; one that ends in a slash gives an empty object name.
  const auto slash = templateName.rfind('/');
  return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

// What a template builds: each part with its mesh and its colour's material, shared by every
// copy of the model.
struct BuiltPart {
  engine::Mesh mesh;
  glm::vec3 at, turn;
  std::shared_ptr<engine::Material> material;
};

std::vector<BuiltPart> Prepare(const ModelArt& model) {
  const std::string name = ObjectName(model.name);
  // Lives only while one model is prepared, so parts of equal colour share a material within a
  // model but not between models.
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> materials;
  std::vector<BuiltPart> parts;
  for (const ModelPart& part : model.parts) {
    // The lookup inserts an empty pointer for a colour not met before, and the test below fills
    // it. Colours match only when all four channels are exactly equal.
    auto& material = materials[{part.color.r, part.color.g, part.color.b, part.color.a}];
    if (!material) {
      // The new entry is already counted, so numbering starts at 1: a Lamp with red, red and blue
      // parts gets "Lamp 1" for both red ones and "Lamp 2" for the blue.
      material = std::make_shared<engine::Material>(name + " " + std::to_string(materials.size()));
      material->SetColor(part.color);
    }
    parts.push_back({MeshOf(part), part.at, part.turn, material});
  }
  return parts;
}

}  // namespace

void ModelAssets::Register(std::string_view file) {
  const auto path = engine::FindContentFile(file, {"", ".json"});
  if (!path) throw engine::DataError(std::string(file), "", "no such data file in the content folder");
  const auto catalogue = engine::ReadDataFile<ArtCatalogue>(*path, engine::ContentRelativeName(*path));
  for (const ModelArt& model : catalogue.models) {
    // Models listed before this one are already registered when the error is thrown.
    if (model.parts.empty()) throw engine::DataError(engine::ContentRelativeName(*path), model.name, "a model without parts");
    // The function owns its name and parts, because the catalogue is gone once Register returns.
    // Prepare runs here, at registration, and not again for each copy.
    engine::Template::Register(model.name, [name = ObjectName(model.name), parts = Prepare(model)] {
      engine::GameObject* object = engine::GameObject::Create(name);
      for (const BuiltPart& part : parts) {
        // The holder is a child of the model's root, so the local position and angles set below
        // are in the model's space.
        engine::GameObject* holder = engine::GameObject::Create("Part", object->transform());
        holder->transform()->SetLocalPosition(part.at);
        holder->transform()->SetLocalEulerAngles(part.turn);
        auto* renderer = holder->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(part.mesh);
        renderer->SetSharedMaterial(part.material);
      }
      return object;
    });
  }
  for (const SpriteArt& sprite : catalogue.sprites) {
    engine::SpriteRegistry::RegisterPlaceholder(sprite.name, sprite.size, sprite.color);
  }
}
