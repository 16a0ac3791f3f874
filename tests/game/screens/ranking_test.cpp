/*
 * Checks the world ranking shown after a level, and how the player's name is cleaned. Open stores
 * an old rank and currency, starts a level, sets the currency it ended with and swaps in a random
 * source that sits at one end of each range, so ranks and row positions can be predicted exactly.
 * The panel stores the new rank at once and then moves the player's row from its spawn place to
 * its target among the rivals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "game/screens/player_name.h"
#include "tests/support/temp_dir.h"
#include "tests/game/support/chain_fixture.h"

namespace {

// Every draw at the low end of its range, or at the high end.
class EdgeRandom : public RankingRandom {
 public:
  explicit EdgeRandom(bool high) : high_(high) {}
  // The upper bound of the integer draw is exclusive, so its highest value is one less; the float
  // draw below can return its maximum itself.
  int Range(int minInclusive, int maxExclusive) override { return high_ ? maxExclusive - 1 : minInclusive; }
  float Range(float min, float max) override { return high_ ? max : min; }

 private:
  bool high_;
};

class RankingTest : public game_testing::ChainTest {
 protected:
  // Opens the ranking after a level that took the currency from `before` to `after`.
  void Open(int storedRank, float before, float after, bool high = false) {
    // Rank and currency are stored before the level starts and the level's currency is set after,
    // so the panel sees a change from before to after. The random source must be in place before
    // the panel opens.
    DataManager::SetWorldWideRank(storedRank);
    DataManager::SetCurrency(before);
    StartChainLevel();
    GamePlay().SetLevelCurrency(after);
    Ranking().random = std::make_shared<EdgeRandom>(high);
    End().InitalizeWorldWideUI();
    Step();
  }
  WorldWideUserContent& RowAt(int index) const {
    return *Ranking().contentParent->GetChild(index)->gameObject()->GetComponent<WorldWideUserContent>();
  }
};

// Above rank 7500 the step is 1500 at the low end and 1999 at the high end; from 7500 down it is
// 30 to 49. More money lowers the number, as in 55548 - 1500 = 54048, while equal or less money
// raises it. Rank 20 less 30 would be negative and is held at 1.
TEST_F(RankingTest, TheStoredRankMovesByTheDrawnStepAndNeverBelowOne) {
  struct Case {
    int rank;
    float before, after;
    bool high;
    int stored, spawn, target;
  };
  // A climb starts at row 90 and ends near the top, at 15 or 11; a drop starts at row 5 and ends
  // at 80 or 84.
  const Case cases[] = {
      {55548, 100, 150, false, 54048, 90, 15}, {55548, 100, 150, true, 53549, 90, 11},
      {7500, 100, 150, false, 7470, 90, 15},   {7501, 100, 150, false, 6001, 90, 15},
      {55548, 100, 100, false, 57048, 5, 80},  {7500, 100, 90, true, 7549, 5, 84},
      {20, 100, 150, false, 1, 90, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    Open(c.rank, c.before, c.after, c.high);
    EXPECT_EQ(DataManager::WorldWideRank(), c.stored);
    EXPECT_EQ(Ranking().playerSpawnIndex, c.spawn);
    EXPECT_EQ(Ranking().targetIndex, c.target);
    // The row still shows the old rank when the panel opens, although the new one is already
    // stored.
    EXPECT_EQ(TextOf(Ranking().playerContent->rankNoText.get()), "#" + std::to_string(c.rank));
    if (c.rank < 100) {
      EXPECT_EQ(TextOf(RowAt(0).rankNoText.get()), "#1") << "a shown rank never goes below 1";
    }
  }
}

TEST_F(RankingTest, ThePlayerClimbsToItsNewPlaceBetweenTheRowsAroundIt) {
  Open(55548, 100, 150);
  // 99 rivals and the player's own row.
  EXPECT_EQ(Ranking().contentParent->childCount(), 100);
  EXPECT_FALSE(Shown(Ranking().Continuebutton.get()));
  driver.RunFor(2.2f);
  ASSERT_TRUE(Shown(Ranking().Continuebutton.get()));
  WorldWideUserContent& player = *Ranking().playerContent;
  EXPECT_EQ(player.transform()->parent(), Ranking().contentParent.get());
  EXPECT_EQ(player.transform()->GetSiblingIndex(), 15);
  EXPECT_EQ(TextOf(player.rankNoText.get()), "#54048");
  EXPECT_EQ(TextOf(player.userPointText.get()), "$150");
  const char* around[] = {"#54046", "#54047", "#54048", "#54049", "#54050", "#54051", "#54052"};
  // Row 15 is the player, so row 15 + k must show rank 54048 + k. The offset of 2 turns k = -2
  // into the first entry of the array.
  for (int k = -2; k <= 4; ++k) EXPECT_EQ(TextOf(RowAt(15 + k).rankNoText.get()), around[k + 2]) << k;
  // The rows next to it have a little more above and a little less below.
  EXPECT_EQ(TextOf(RowAt(13).userPointText.get()), "$150.6");
  EXPECT_EQ(TextOf(RowAt(14).userPointText.get()), "$150.3");
  EXPECT_EQ(TextOf(RowAt(16).userPointText.get()), "$149.4");

  Tap(Ranking().Continuebutton.get());
  EXPECT_TRUE(Shown(&GiftPanel()));
  EXPECT_FALSE(Shown(&Ranking()));
}

TEST_F(RankingTest, RivalNamesComeFromTheNameResource) {
  Open(55548, 100, 150);
  const auto names = WorldWideUI::LoadNames();
  // One name for each of the 99 rivals, so the shipped list need not repeat any.
  ASSERT_GE(names.size(), 99u);
  for (const auto& row : Ranking().fakeUserContents) {
    if (row == Ranking().playerContent) continue;
    EXPECT_NE(std::find(names.begin(), names.end(), TextOf(row->userNameText.get())), names.end());
  }
}

TEST_F(RankingTest, WithFewerNamesThanRowsTheNamesComeRoundAgain) {
  testing_support::TempDir names;
  // Holds an empty line and a Windows line ending on purpose. A blank entry or a name with a
  // trailing carriage return would show up as a wrong key in the map below. The temporary stream
  // closes at the end of the statement, so the file is complete before it is read.
  std::ofstream(names.path() / "FakeUsernames.txt") << "Ann\n\nBob\r\nCid\n";
  const std::filesystem::path shipped = engine::Application::contentPath();
  DataManager::SetWorldWideRank(55548);
  StartChainLevel();
  // Swapped only after the level has started and put back after the first frame, so that just the
  // ranking reads from the temporary folder.
  engine::Application::SetContentPath(names.path());
  End().InitalizeWorldWideUI();
  Step();
  engine::Application::SetContentPath(shipped);
  std::map<std::string, int> seen;
  for (const auto& row : Ranking().fakeUserContents) {
    if (row != Ranking().playerContent) ++seen[TextOf(row->userNameText.get())];
  }
  // 99 rivals share three names evenly, 33 each.
  EXPECT_EQ(seen, (std::map<std::string, int>{{"Ann", 33}, {"Bob", 33}, {"Cid", 33}}));
}

TEST(PlayerNameText, NamesAreCappedAndStrippedOfControlCharacters) {
  struct Case {
    std::string typed, stored;
  };
  // In the byte case the literal is split because a hex escape takes in every hex digit that
  // follows, and the b of byte is one.
  const Case cases[] = {
      {"Ana", "Ana"},
      {"line\nbreak\ttab\x7f", "linebreaktab"},
      {std::string(30, 'x'), std::string(24, 'x')},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"bad\xff" "byte", "badbyte"},
      {"<color=red>X</color>", "<color=red>X</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerName::Clean(c.typed), c.stored) << c.typed;
  // size() counts bytes, so neither byte of the accented letter may slip in behind the 24 kept
  // characters.
  EXPECT_EQ(PlayerName::Clean(std::string(30, 'x') + "\xc3\xa9").size(), 24u);
}

TEST_F(RankingTest, TheTypedNameIsStoredCleanAndShownAsWritten) {
  DataManager::SetPlayerName("<b>Zoe</b>\n");
  Open(55548, 100, 150);
  WorldWideUserContent& player = *Ranking().playerContent;
  EXPECT_EQ(player.nameInputField->text(), "<B>ZOE</B>");
  EXPECT_FALSE(player.nameInputField->textComponent()->richText());
  EXPECT_EQ(player.nameInputField->textComponent()->displayedText(), "<B>ZOE</B>") << "tags are not read";
  EXPECT_EQ(DataManager::PlayerName(), "<b>Zoe</b>\n") << "showing the name stores nothing";
  // Editing the field is what stores a name, cleaned of the tab and the control byte. The stored
  // text keeps its mixed case; capitals are for display.
  player.nameInputField->SetText("Mia\tthe\x01great");
  EXPECT_EQ(DataManager::PlayerName(), "Miathegreat");
}

}  // namespace
