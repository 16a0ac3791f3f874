/*
 * Hands out materials by name from the current engine's asset store, which calls the loader below
 * only for a name it does not hold yet. The loader finds the content file, reads it into a plain
 * description and copies that into a new Material. A name without a file yields null, which the
 * store does not keep, so a file added later can still be found.
 */
#include "engine/rendering/material_registry.h"

#include "engine/data/data_file.h"
#include "engine/rendering/render_asset_store.h"
#include "engine/resources/content_files.h"

namespace engine {

namespace {

// The JSON form of a material, kept apart from Material because a file groups its properties by
// type while Material holds them in one map.
struct MaterialFile {
  Color color = Color::White();
  std::shared_ptr<Texture2D> mainTexture;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, std::shared_ptr<Texture2D>> textures;

  static void DeclareFields(DataFields<MaterialFile>& f) {
    // The defaults given here match Material's own, so an empty file gives the same look as a
    // newly made material.
    f.Add("color", &MaterialFile::color, Color::White())
        .Add("mainTexture", &MaterialFile::mainTexture, nullptr)
        .Add("mainTextureOffset", &MaterialFile::mainTextureOffset, glm::vec2(0.0f))
        .Add("mainTextureScale", &MaterialFile::mainTextureScale, glm::vec2(1.0f))
        .Add("floats", &MaterialFile::floats, {})
        .Add("colors", &MaterialFile::colors, {})
        .Add("textures", &MaterialFile::textures, {});
  }
};

std::shared_ptr<Material> LoadMaterial(const std::string& name) {
  const auto file = FindContentFile(name, {"", ".json"});
  if (!file) return nullptr;
  const auto description = ReadDataFile<MaterialFile>(*file, ContentRelativeName(*file));
  auto material = std::make_shared<Material>(name);
  material->SetColor(description.color);
  material->SetMainTexture(description.mainTexture);
  material->SetMainTextureOffset(description.mainTextureOffset);
  material->SetMainTextureScale(description.mainTextureScale);
  // The three groups end up under one set of names, so the order decides a clash: a name listed in
  // both floats and textures keeps only the texture.
  for (const auto& [property, value] : description.floats) material->SetFloat(property, value);
  for (const auto& [property, value] : description.colors) material->SetColor(property, value);
  for (const auto& [property, value] : description.textures) material->SetTexture(property, value);
  return material;
}

}  // namespace

void MaterialRegistry::Register(std::string name, std::shared_ptr<Material> material) {
  RenderAssetStore::Current().materials.Register(std::move(name), std::move(material));
}

std::shared_ptr<Material> MaterialRegistry::Find(const std::string& name) {
  return RenderAssetStore::Current().materials.Find(name, LoadMaterial);
}

}  // namespace engine
