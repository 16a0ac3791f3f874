/*
 * Defines the asset types that the data tests load, mixing plain values, enums, nested lists,
 * asset references and registered resources. The structs map JSON keys to members in a static
 * DeclareFields, which the loader uses to fill them and to reject keys that are not listed. A
 * Level holds Rewards, which refer to Items by id.
 */
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/data/data_set.h"

// A small set of designer data types, shaped like the game's own.
namespace shop_data {

enum class Difficulty { Easy, Normal, Hard };
// The error for an unknown name lists the choices in this order.
constexpr engine::EnumName<Difficulty> kDifficultyNames[] = {
    {"Easy", Difficulty::Easy}, {"Normal", Difficulty::Normal}, {"Hard", Difficulty::Hard}};
// The argument's value is unused; its type alone picks the overload, which lets every enum have
// its own table.
inline std::span<const engine::EnumName<Difficulty>> EnumNames(Difficulty) { return kDifficultyNames; }

struct Item : engine::DataAsset {
  std::string title;
  int price = 0;
  std::shared_ptr<engine::Sprite> icon;

  static void DeclareFields(engine::DataFields<Item>& f) {
    f.Add("title", &Item::title).Add("price", &Item::price).Add("icon", &Item::icon, nullptr);
  }
};

struct Reward {
  engine::AssetRef<Item> item;
  unsigned amount = 1;

  static void DeclareFields(engine::DataFields<Reward>& f) {
    f.Add("item", &Reward::item).Add("amount", &Reward::amount, 1u);
  }
};

struct Level : engine::DataAsset {
  int number = 0;
  // This is only the value before loading; a file without the key gets 30 from DeclareFields.
  float timeLimit = 0;
  Difficulty difficulty = Difficulty::Normal;
  std::vector<Reward> rewards;
  engine::Template customer;
  std::shared_ptr<engine::Material> floor;
  engine::Color tint;
  std::optional<engine::AssetRef<Level>> next;
  std::vector<std::vector<int>> shelves;
  std::vector<bool> lit;
  bool tutorial = false;

  static void DeclareFields(engine::DataFields<Level>& f) {
    // A third argument is the value for a missing key. Without one a missing number is an error,
    // but next may still be left out because it is optional.
    f.Add("number", &Level::number)
        .Add("timeLimit", &Level::timeLimit, 30.0f)
        .Add("difficulty", &Level::difficulty, Difficulty::Normal)
        .Add("rewards", &Level::rewards, {})
        .Add("customer", &Level::customer)
        .Add("floor", &Level::floor, nullptr)
        .Add("tint", &Level::tint, engine::Color::White())
        .Add("next", &Level::next)
        .Add("shelves", &Level::shelves, {})
        .Add("lit", &Level::lit, {})
        .Add("tutorial", &Level::tutorial, false);
  }
};

}  // namespace shop_data
