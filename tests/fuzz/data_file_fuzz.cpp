// Data files read as their declared types: every value kind the reader knows, in nested
// objects, lists and maps. A file that does not fit is a DataError naming file and field.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz_data {

enum class Difficulty { Easy, Hard };
inline constexpr engine::EnumName<Difficulty> kDifficulties[] = {{"Easy", Difficulty::Easy}, {"Hard", Difficulty::Hard}};
// Found through the type of its argument, whose value is unused; it therefore has to stay in the
// namespace of Difficulty.
inline const auto& EnumNames(Difficulty) { return kDifficulties; }

// Used as the element type of Level::rewards, which takes the reader through objects inside a
// list.
struct Reward {
  std::uint32_t amount = 0;
  std::string item;
  static void DeclareFields(engine::DataFields<Reward>& f) { f.Add("amount", &Reward::amount).Add("item", &Reward::item); }
};

struct Level {
  int number = 0;
  float timeLimit = 0;
  double weight = 0;
  bool tutorial = false;
  std::int8_t tier = 0;
  std::uint64_t seed = 0;
  Difficulty difficulty = Difficulty::Easy;
  engine::Color tint;
  glm::vec3 position{};
  std::optional<std::string> note;
  std::vector<Reward> rewards;
  // A list of lists, so the reader has to apply its list handling to its own elements.
  std::vector<std::vector<int>> shelves;
  std::map<std::string, float> prices;

  // Ties each JSON name to a member; a member added to Level is not read until it is also added
  // here. The third argument can differ from the member's initializer: timeLimit starts at 0 but
  // is declared with 30.
  static void DeclareFields(engine::DataFields<Level>& f) {
    f.Add("number", &Level::number)
        .Add("timeLimit", &Level::timeLimit, 30.0f)
        .Add("weight", &Level::weight, 1.0)
        .Add("tutorial", &Level::tutorial, false)
        .Add("tier", &Level::tier, std::int8_t{0})
        .Add("seed", &Level::seed, std::uint64_t{0})
        .Add("difficulty", &Level::difficulty, Difficulty::Easy)
        .Add("tint", &Level::tint, engine::Color::White())
        .Add("position", &Level::position, glm::vec3{})
        .Add("note", &Level::note)
        .Add("rewards", &Level::rewards, std::vector<Reward>{})
        .Add("shelves", &Level::shelves, std::vector<std::vector<int>>{})
        .Add("prices", &Level::prices, std::map<std::string, float>{});
  }
};

}  // namespace fuzz_data

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  try {
    // The path is only a label for the input text. The context below gets the same one, so syntax
    // errors and field errors name the same file.
    const auto json = engine::ParseDataText(fuzz_support::Text(data, size), "Levels/Fuzz.json");
    fuzz_data::Level level;
    engine::DataReadContext context("Levels/Fuzz.json");
    // Fills `level` in place; an error may leave it partly filled, which does no harm as it is
    // dropped after each input.
    engine::ReadDataValue(json, level, context);
  } catch (const engine::DataError&) {
  }
  return 0;
}
