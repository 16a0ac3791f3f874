/*
 * Draws the home scene offscreen at 540 x 960 and checks chosen pixels, positions and object
 * states of the home panel, the room, the wheel and the shop, saving a picture of each. A test
 * first writes the player's progress through DataManager, then loads the scene and runs frames
 * before it reaches the scene's objects through their static instances. Elements' screen rects
 * tell where to sample the rendered frame, so no frame may run between drawing and reading a rect.
 */
#include <gtest/gtest.h>

#include "app/desktop/display/offscreen_renderer.h"
#include "engine/camera/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/home/animal_bank_ui.h"
#include "game/home/home_cam_controller.h"
#include "game/home/home_item.h"
#include "game/home/home_room_controller.h"
#include "game/home/lucky_wheel_part.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/room_shelf.h"
#include "game/home/ui_home.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_shop.h"
#include "game/player/data_manager.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/localization_services.h"

namespace {

// The home scene as the window draws it, after three won levels, with the room's shelves.
class HomeScreenshotTest : public game_testing::GameTest {
 protected:
  HomeScreenshotTest() { engine::Screen::SetResolution(540, 960); }
  // The captions in English, from the shipped translations.
  testing_support::LocalizationServices localization;
  desktop::OffscreenRenderer renderer;
};

TEST_F(HomeScreenshotTest, TheHomePanelShowsItsPlayButtonOverTheBoard) {
  DataManager::SetCurrentLevel(4);
  engine.LoadFirstScene(GamePlayManager::kHomeScene);
  driver.RunFor(1.0f);
  ASSERT_NE(UIHomeManager::Instance.get(), nullptr);
  engine::Canvas::ForceUpdateCanvases();
  engine::Transform* play = UIHomeManager::Instance->UIHome->transform()->Find("PlayButton");
  ASSERT_NE(play, nullptr);
  const desktop::PixelImage frame = renderer.Render();
  const glm::vec2 centre = static_cast<const engine::RectTransform*>(play)->screenRect().center();
  // At counts y from the bottom, so +30 samples above the centre: a centre at y 200 reads image
  // row 960 - 1 - 230 = 729. The tolerance holds for each channel, alpha included, so green may
  // lie between 0.57 and 0.73.
  EXPECT_TRUE(render_testing::Near(render_testing::RenderTest::At(frame, centre + glm::vec2(0.0f, 30.0f)),
                                   engine::Color(0.2f, 0.65f, 0.25f, 1.0f), 0.08f))
      << "the green play button";
  EXPECT_TRUE(std::filesystem::exists(render_testing::RenderTest::SaveScreenshot(frame, "home")));
}

TEST_F(HomeScreenshotTest, TheRoomShowsTheItemsPlacedOnItsShelf) {
  // Everything of the first shelf placed but one, which the room shows next to place.
  const HomeRoomLayout& room = content().homeRoom();
  ASSERT_FALSE(room.roomShelves.empty());
  const auto& items = room.roomShelves.front().shelfItems;
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i]->SetIsUnlock(true);
    // With three items, 0 and 1 are aligned and 2 is not. The first item, checked below, counts as
    // placed only if the shelf holds at least two.
    items[i]->SetIsAligned(i + 1 < items.size());
  }
  DataManager::SetCurrentLevel(6);
  engine.LoadFirstScene(GamePlayManager::kHomeScene);
  driver.RunFor(1.0f);
  HomeCamController::Instance->ChangeCamPos(true);
  // The camera gets time to move before the frame is drawn and the item is projected; both must
  // use the same camera position.
  driver.RunFor(1.5f);
  const desktop::PixelImage frame = renderer.Render();
  const HomeItem* placed = HomeRoomController::Instance->roomShelfList.front()->shelfItems.front().get();
  ASSERT_TRUE(placed->OriginalObject->activeInHierarchy()) << "a placed item shows its own model";
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(placed->transform()->position());
  EXPECT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960) << "the shelf is in view";
  render_testing::RenderTest::SaveScreenshot(frame, "room");
}

TEST_F(HomeScreenshotTest, TheWheelShowsItsSegmentsAndTheShopItsSkins) {
  DataManager::SetCurrentLevel(6);
  DataManager::SetCurrency(300);
  engine.LoadFirstScene(GamePlayManager::kHomeScene);
  driver.RunFor(1.0f);
  UIHomeManager& home = *UIHomeManager::Instance;
  home.InitializeLuckyWheelUI();
  driver.RunFor(0.5f);
  engine::Canvas::ForceUpdateCanvases();
  const desktop::PixelImage wheel = renderer.Render();
  // Segment 0, under the pointer, pays currency: its sector is gold around its coin.
  const auto* icon = static_cast<const engine::RectTransform*>(home.LuckyWheelUI->luckyWheelParts.front()->RewardIconPos.get());
  // The wheel's frame is already drawn and nothing has moved since, so the icon's rect still
  // matches it. The offset steps 40 pixels down from the icon's centre.
  const engine::Color sector = render_testing::RenderTest::At(wheel, icon->screenRect().center() + glm::vec2(0.0f, -40.0f));
  EXPECT_TRUE(sector.r > 0.85f && sector.g > 0.6f && sector.b < 0.4f) << sector.r << " " << sector.g << " " << sector.b;
  render_testing::RenderTest::SaveScreenshot(wheel, "wheel");

  home.InitializeShopUI();
  driver.RunFor(0.5f);
  // An empty list would let the loop below pass without checking a card.
  ASSERT_FALSE(home.UIShop->cards.empty());
  for (const auto& card : home.UIShop->cards) {
    EXPECT_NE(card->AnimalBankImg->sprite()->texture, nullptr) << card->animalBank->AnimalBankName << " has its picture";
  }
  render_testing::RenderTest::SaveScreenshot(renderer.Render(), "shop");
}

}  // namespace
