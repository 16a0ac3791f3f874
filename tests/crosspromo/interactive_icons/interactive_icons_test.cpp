/*
 * Tests the icon unit from single icons up to the two user interfaces that show them. An icon is
 * taken from the service, which moves the queue on; it loads its image a frame after Show and
 * reports its impression then. The controller tracks live icons to keep one app from appearing
 * twice, so unloading an icon is what frees its app for the next hand-out. The display and overlay
 * tests build scene objects over the same offers and check how those take, show, click and release
 * icons as frames are stepped. The last test covers the layout of the safe area without any ads.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "crosspromo/interactive_icons/icon_container.h"
#include "crosspromo/interactive_icons/icon_display.h"
#include "crosspromo/interactive_icons/interactive_icon.h"
#include "crosspromo/interactive_icons/interactive_icons_controller.h"
#include "crosspromo/interactive_icons/interactive_icons_ui_overlay.h"
#include "crosspromo/interactive_icons/interactive_icons_ui_single_display.h"
#include "crosspromo/interactive_icons/safe_area.h"
#include "engine/core/game_object.h"
#include "engine/rendering/texture2d.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui_document/ui_document.h"
#include "tests/crosspromo/ad_unit_fixture.h"
#include "tests/engine/rendering/test_images.h"

namespace {

using namespace crosspromo_testing;
using Strings = std::vector<std::string>;

// The icon unit on the service the framework's host runs (the icons load through its frame
// host), fed icon offers whose images the test writes.
class InteractiveIconsTest : public AdUnitTest {
 protected:
  // With `ready` false the offer is queued without its image, and a test can bring it later
  // through ArriveImage.
  struct IconOffer {
    std::string id;
    std::string app;   // the promoted app's bundle id
    bool ready = true;  // its image is on the device
  };

  void StartWithIcons(const std::vector<IconOffer>& icons) {
    StartUnitsInCore();
    std::vector<WaterfallEntry> offers;
    for (const IconOffer& icon : icons) {
      WaterfallEntry offer = Offer(icon.id, "https://cdn.example/" + icon.id + ".png");
      // Two identities are at work: the promoted app id stays the offer's id, which AppOf and
      // SetInstalled go by, while the rule of one live icon per app goes by this bundle id.
      offer.bundleId = icon.app;
      offers.push_back(offer);
    }
    Source().Deliver(AdUnit::InteractiveIcon, offers);
    for (std::size_t i = 0; i < icons.size(); ++i) {
      if (icons[i].ready) ArriveImage(i);
    }
  }
  // The image of the queue's offer at `position` is on the device: a 4 x 4 picture whose red
  // channel tells the offers apart.
  void ArriveImage(std::size_t position) {
    AdQueue& queue = Queue(AdUnit::InteractiveIcon);
    // Position 0 gives 40 and position 5 gives 240. A seventh offer would come to 280 and wrap to
    // 24.
    const auto red = static_cast<std::uint8_t>(40 * (position + 1));
    std::vector<std::uint8_t> pixels;
    // Sixteen RGBA pixels of one colour, so a test may sample any of them to recognise the offer.
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {red, 90, 200, 255});
    Arrived(queue, position, File(queue.At(position)->internalIdentifier + ".png", testing_support::EncodePng(4, 4, 4, pixels)));
  }

  std::shared_ptr<InteractiveIcon> TakeIcon() { return service->GetAd<InteractiveIcon>(); }
  // Returns the offer's id, such as "a1", and not its bundle id "app.a". A null icon reads as
  // "none", so a refused hand-out can be compared like the others.
  static std::string AppOf(const std::shared_ptr<InteractiveIcon>& icon) {
    return icon ? icon->adInfo().promotedAppId : "none";
  }
  InteractiveIconsController& Controller() const {
    // The cast to a reference throws if the unit has another kind of controller, which fails the
    // test at once.
    return dynamic_cast<InteractiveIconsController&>(UnitController(AdUnit::InteractiveIcon));
  }
};

// The queue holds a1, a2, b and c, and each later offer is blocked for a different reason: a live
// icon of the same app, a missing image, an installed app.
TEST_F(InteractiveIconsTest, TheHandOutNeverGivesASecondLiveIconOfOneAppAndSwapsOnlyToAReadyOffer) {
  StartWithIcons({{"a1", "app.a"}, {"a2", "app.a"}, {"b", "app.b", false}, {"c", "app.c"}});
  // The filter is told the offer's id "c", not the bundle id "app.c".
  SetInstalled("c", true);  // the filter rejects c

  const auto first = TakeIcon();
  EXPECT_EQ(AppOf(first), "a1");
  EXPECT_EQ(Queue(AdUnit::InteractiveIcon).currentAdIndex(), 1) << "the hand-out moves the queue";
  // The path of the image is known at the hand-out, before anything is loaded.
  EXPECT_FALSE(first->asset().empty());

  // a2 is next, but app.a is on screen; b's image is not there yet and c is installed.
  EXPECT_EQ(AppOf(TakeIcon()), "none");
  // A refused hand-out must leave the queue in place, or a2 would be skipped without having been
  // shown.
  EXPECT_EQ(Queue(AdUnit::InteractiveIcon).currentAdIndex(), 1);

  // Position 2 is b, which becomes the only offer that passes all three checks.
  ArriveImage(2);
  const auto second = TakeIcon();
  EXPECT_EQ(AppOf(second), "b");
  EXPECT_EQ(Controller().liveIconCount(), 2u);

  // Once the first icon is destroyed, its app may come back.
  first->Destroy();
  EXPECT_TRUE(log.Contains("Icon with id " + first->id() + " has been unloaded."));
  EXPECT_EQ(Controller().liveIconCount(), 1u);
  const auto third = TakeIcon();
  EXPECT_EQ(AppOf(third), "a1") << "b is next in the queue, but its app is on screen";
  // The same offer comes back as a new icon. The id names the icon, not the offer.
  EXPECT_NE(third->id(), first->id());
}

TEST_F(InteractiveIconsTest, AnIconLoadsItsImageOnTheNextFrameAndReportsItsImpressionOnce) {
  StartWithIcons({{"a", "app.a"}, {"b", "app.b"}});
  const auto icon = TakeIcon();
  int shown = 0, failed = 0;
  auto onShown = icon->Shown().Subscribe([&] { ++shown; });
  auto onFailed = icon->ShowFailed().Subscribe([&] { ++failed; });
  // Asking for the texture before Show gives null and a warning. After Show but before the image
  // is loaded, IsReady logs a different one.
  EXPECT_EQ(icon->Tex(), nullptr);
  EXPECT_TRUE(log.Contains(InteractiveIcon::NotShownWarning));

  icon->Show();
  EXPECT_FALSE(icon->IsReady());
  EXPECT_TRUE(log.Contains(InteractiveIcon::NotLoadedWarning));
  // The load is finished by the frame after Show, so nothing before this step may rely on the
  // texture.
  Step();
  ASSERT_TRUE(icon->IsReady());
  EXPECT_EQ(icon->Tex()->width(), 4);
  // The expected red is 40 / 255, about 0.157. The tolerance of 0.01 rules out b's image, whose
  // red is 80 / 255, about 0.314.
  EXPECT_NEAR(icon->Tex()->GetPixel(0, 0).r, 40 / 255.0f, 0.01f);
  EXPECT_TRUE(icon->IsVisible());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));

  icon->Hide();
  EXPECT_FALSE(icon->IsVisible());
  icon->Show();
  Step();
  // Shown is raised on each successful show, unlike the impression.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Dispatches(), (Strings{"impression a"})) << "one impression per icon";
  // The index is 1 because of the hand-out. This differs from the embedded square, where the
  // impression advances the queue.
  EXPECT_EQ(Queue(AdUnit::InteractiveIcon).currentAdIndex(), 1) << "the impression does not move the queue";

  // An image that cannot be read fails the show.
  const auto broken = TakeIcon();
  auto onBroken = broken->ShowFailed().Subscribe([&] { ++failed; });
  // Deleted after the hand-out, so the icon holds a path that no longer leads to a file.
  std::filesystem::remove(broken->asset());
  broken->Show();
  Step();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(broken->IsVisible());
  // Done means that loading has ended, here without a picture.
  EXPECT_TRUE(broken->iconDisplay()->IsDone());
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));

  // Destroying unloads the icon, and the display object it leaves behind no longer holds a
  // texture.
  icon->Destroy();
  EXPECT_TRUE(icon->IsUnloaded());
  EXPECT_EQ(icon->iconDisplay()->tex(), nullptr) << "the texture goes";
}

TEST_F(InteractiveIconsTest, AClickRaisesClickedOnceItsDispatchHasCompleted) {
  StartWithIcons({{"a", "app.a"}});
  const auto icon = TakeIcon();
  int clicked = 0;
  auto onClicked = icon->Clicked().Subscribe([&] { ++clicked; });
  ScriptedClickTarget::hold = true;
  icon->Click();
  // The dispatch has started but is held open, so Clicked must wait. The embedded square differs:
  // it raises Clicked while the dispatch still runs.
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(Dispatches(), (Strings{"click a"}));
  ScriptedClickTarget::held.at(0).TrySetResult({true, true});
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(icon->adInfo().alreadyClicked);
}

// Single displays made together, as one scene's objects, under a container.
class SingleDisplayTest : public InteractiveIconsTest {
 protected:
  // The holder stays inactive while its parts are wired, so that the displays and the container
  // come alive with their priority, image and groups already set.
  void MakeDisplays(const std::vector<int>& priorities) {
    engine::GameObject* holder = engine::GameObject::Create("Icons");
    holder->SetActive(false);
    containerGroup = holder->AddComponent<engine::CanvasGroup>();
    for (int priority : priorities) {
      engine::GameObject* object = engine::GameObject::Create("Icon" + std::to_string(priority), holder->transform());
      auto* display = object->AddComponent<InteractiveIconsUiSingleDisplay>();
      display->priority = priority;
      display->image = object->AddComponent<engine::RawImage>();
      display->canvasGroup = object->AddComponent<engine::CanvasGroup>();
      // The list follows the order of creation, not of priority, so an index here says nothing
      // about rank.
      displays.emplace_back(display);
    }
    container = holder->AddComponent<IconContainer>();
    container->canvasGroup = containerGroup.get();
    holder->SetActive(true);
  }

  engine::Ref<engine::CanvasGroup> containerGroup;
  engine::Ref<IconContainer> container;
  std::vector<engine::Ref<InteractiveIconsUiSingleDisplay>> displays;
};

// The displays are created with priorities 3, 1, 2, so displays[1] must get offer a, displays[2] b
// and displays[0] c. Going by creation order would give a different result.
TEST_F(SingleDisplayTest, DisplaysTakeTheirFirstIconsInTheOrderOfTheirPriority) {
  StartWithIcons({{"a", "app.a"}, {"b", "app.b"}, {"c", "app.c"}});
  for (const char* app : {"a", "b", "c"}) SetInstalled(app, true);  // nothing is available yet
  MakeDisplays({3, 1, 2});
  ASSERT_EQ(container->Icons().size(), 3u);
  // Runs frames with no offer available, so that all three displays are waiting when the offers
  // turn up.
  Step(5);
  for (const auto& display : displays) {
    EXPECT_FALSE(display->ad());
    EXPECT_FALSE(display->IsVisible());
  }
  EXPECT_FLOAT_EQ(containerGroup->alpha(), 0.0f) << "every display hid itself on its first frame";

  // SetInstalled also moves the clock past the lifetime of the filter's answers, so the next
  // question gets the new state.
  for (const char* app : {"a", "b", "c"}) SetInstalled(app, false);
  Step(3);
  EXPECT_EQ(AppOf(displays[1]->ad()), "a");  // priority 1
  EXPECT_EQ(AppOf(displays[2]->ad()), "b");  // priority 2
  EXPECT_EQ(AppOf(displays[0]->ad()), "c");  // priority 3
  for (const auto& display : displays) {
    EXPECT_TRUE(display->IsVisible());
    EXPECT_FLOAT_EQ(display->canvasGroup->alpha(), 1.0f);
    // The image shows the icon's own texture, not a copy.
    EXPECT_EQ(display->image->texture(), display->ad()->Tex());
  }
  EXPECT_FLOAT_EQ(containerGroup->alpha(), 1.0f);
}

TEST_F(SingleDisplayTest, ATapClicksTheIconAndMovesOnToTheNextOneAndHidingAllHidesTheContainer) {
  StartWithIcons({{"a", "app.a"}, {"b", "app.b"}});
  MakeDisplays({1});
  Step(3);
  // Holding the first icon keeps it readable after the display has moved on to b, so its unloading
  // can be checked.
  const auto first = displays[0]->ad();
  ASSERT_EQ(AppOf(first), "a");
  // The tap clicks a, unloads it and takes b, whose image then loads over the following frames.
  // That gives the order click a, impression b.
  displays[0]->OnPointerClicked({});
  Step(2);
  EXPECT_EQ(Dispatches(), (Strings{"impression a", "click a", "impression b"}));
  EXPECT_TRUE(first->IsUnloaded());
  EXPECT_EQ(AppOf(displays[0]->ad()), "b");
  EXPECT_TRUE(displays[0]->IsVisible());

  // This is the container's only display, so hiding it leaves none visible and the container's
  // alpha drops to 0.
  displays[0]->Hide();
  EXPECT_FALSE(displays[0]->IsVisible());
  EXPECT_FLOAT_EQ(displays[0]->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(displays[0]->canvasGroup->interactable());
  EXPECT_FLOAT_EQ(containerGroup->alpha(), 0.0f);
  // Visibility returns within the call for both the display and its container; no frame is stepped
  // before the checks.
  displays[0]->Show();
  EXPECT_TRUE(displays[0]->IsVisible());
  EXPECT_FLOAT_EQ(containerGroup->alpha(), 1.0f);
}

// An overlay on a UI document: a safe area holding `count` icon elements.
class OverlayTest : public InteractiveIconsTest {
 protected:
  // Builds the document and its elements while the object is inactive, so the overlay finds the
  // icons and its settings in place when it is activated.
  InteractiveIconsUiOverlay* MakeOverlay(int count, bool showOnStart) {
    engine::GameObject* object = engine::GameObject::Create("Overlay");
    object->SetActive(false);
    document = object->AddComponent<engine::UiDocument>();
    document->panel().SetReferenceDpi(160);
    // Add takes ownership of the element and returns a reference to it as the base type. The cast
    // is valid because that element is the SafeArea just made.
    auto& area = static_cast<SafeArea&>(document->root().Add(std::make_unique<SafeArea>()));
    safeArea = &area;
    // The class name marks an element as an icon slot, and the order of adding gives its index.
    for (int i = 0; i < count; ++i) area.AddChild("Icon" + std::to_string(i)).AddClass(InteractiveIconsUiOverlay::IconClassname);
    auto* overlay = object->AddComponent<InteractiveIconsUiOverlay>();
    overlay->overrideIconSizeInLayout = true;
    overlay->iconSizeInMm = 15;
    overlay->showIconsOnStart = showOnStart;
    object->SetActive(true);
    return overlay;
  }

  engine::Ref<engine::UiDocument> document;
  // Not owned: the document's tree holds the element, so the pointer is good only while the
  // document exists.
  SafeArea* safeArea = nullptr;
};

TEST_F(OverlayTest, SixIconsOfFifteenMillimetresAtAReferenceOf160DpiAreSizedAndFilled) {
  StartWithIcons({{"a", "app.a"}, {"b", "app.b"}, {"c", "app.c"}, {"d", "app.d"}, {"e", "app.e"}, {"f", "app.f"}});
  auto* overlay = MakeOverlay(6, true);
  EXPECT_EQ(InteractiveIconsUiOverlay::Instance.get(), overlay);
  EXPECT_EQ(overlay->iconCount, 6);
  ASSERT_EQ(overlay->icons().size(), 6u);
  for (const auto& icon : overlay->icons()) {
    // 15 mm is 15 / 25.4 inch, and at 160 units an inch that makes 94.488.
    EXPECT_NEAR(icon->width().value, 94.488f, 0.001f);
    EXPECT_NEAR(icon->height().value, 94.488f, 0.001f);
    EXPECT_FALSE(icon->visible()) << "hidden until the images are in";
  }
  EXPECT_EQ(safeArea->pickingMode(), engine::PickingMode::Ignore);

  Step(4);
  ASSERT_EQ(overlay->ads().size(), 6u);
  Strings apps;
  for (std::size_t i = 0; i < 6; ++i) {
    apps.push_back(AppOf(overlay->ads()[i]));
    // The two lists run in parallel: slot i shows the texture of icon i, and GetDisplayIndexForId
    // relies on the same pairing.
    EXPECT_EQ(overlay->icons()[i]->backgroundImage(), overlay->ads()[i]->Tex());
    EXPECT_TRUE(overlay->icons()[i]->visible());
    EXPECT_EQ(overlay->GetDisplayIndexForId(overlay->ads()[i]->id()), static_cast<int>(i));
  }
  EXPECT_EQ(apps, (Strings{"a", "b", "c", "d", "e", "f"}));
  EXPECT_TRUE(document->root().visible());
  EXPECT_EQ(overlay->GetDisplayIndexForId("unknown"), -1);

  // A tap on the third element is the third icon's click.
  overlay->icons()[2]->clicked().Invoke();
  // The impressions were dispatched earlier, so the click is the last entry.
  EXPECT_EQ(Dispatches().back(), "click c");

  // Unloading hides the whole document and releases the icons, so the controller counts no live
  // ones.
  overlay->UnloadAll();
  EXPECT_FALSE(document->root().visible());
  EXPECT_EQ(Controller().liveIconCount(), 0u);
}

TEST_F(OverlayTest, WithoutIconOffersTheOverlayStaysHiddenAndSaysNothing) {
  StartUnitsInCore();
  // Cleared after the start, so the counts below cover only what happens once the overlay exists.
  log.Clear();
  auto* overlay = MakeOverlay(4, true);
  // Thirty frames give repeated attempts time to show up as warnings in the log.
  Step(30);
  EXPECT_TRUE(overlay->ads().empty());
  EXPECT_FALSE(document->root().visible());
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

TEST_F(OverlayTest, ASafeAreaTakesTheScreensInsetsAsItsMarginsInPanelUnits) {
  // 480 dpi at the reference 96: five pixels a panel unit; the panel is 216 x 384 units.
  engine::Screen::SetResolution(1080, 1920);
  engine::Screen::SetDpi(480);
  // Left is 30 pixels, right 1080 - 30 - 970 = 80, bottom 100 and top 1920 - 100 - 1720 = 100.
  // Divided by five these are 6, 16, 20 and 20 units.
  engine::Screen::SetSafeArea({30, 100, 970, 1720});  // x, y from the bottom-left, width, height
  engine::UiPanel panel;
  auto& area = static_cast<SafeArea&>(panel.root().Add(std::make_unique<SafeArea>()));
  area.AddChild("content").SetHeight(engine::Length::Percent(100));
  panel.UpdateLayout();
  EXPECT_EQ(area.margin(), (engine::Margins{6, 20, 16, 20}));
  // The first layout sets the margins and the second lays the area out with them: 216 - 6 - 16 =
  // 194 wide and 384 - 20 - 20 = 344 high.
  panel.UpdateLayout();
  EXPECT_EQ(area.layoutRect(), (engine::Rect{6, 20, 194, 344})) << "it fills what the insets leave";
  EXPECT_EQ(area.pickingMode(), engine::PickingMode::Ignore);

  SafeArea outside;
  // Without a panel there is no scale to turn pixels into units, so the margins stay at their
  // defaults.
  outside.ApplySafeArea();
  EXPECT_EQ(outside.margin(), engine::Margins{}) << "outside a panel nothing changes";
}

}  // namespace
