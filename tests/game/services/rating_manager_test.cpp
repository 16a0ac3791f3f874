/*
 * Runs RatingManager against a simulated in-app review store. A review has two steps, asking for a
 * review flow and then launching it; the tests drive the frames and read the store's record of
 * launches and the log. An error from either step, or an exception from the store, must end as a
 * single error in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/exception_boundary.h"
#include "engine/core/game_object.h"
#include "game/services/rating_manager.h"
#include "platform/vendors/review/simulated_in_app_review.h"
#include "tests/support/engine_fixture.h"

namespace {

using Halvork::RatingManager;
using platform::vendors::InAppReview;
using platform::vendors::ReviewErrorCode;
using platform::vendors::SimulatedInAppReview;

class RatingManagerTest : public testing_support::EngineTest {
 protected:
  // `store` is declared further down but is already set here, since default member initializers
  // run before the constructor body.
  RatingManagerTest() { InAppReview::Install(store); }

  RatingManager& Create() { return *engine::GameObject::Create("RatingManager")->AddComponent<RatingManager>(); }
  int Errors() const { return log.Count(engine::LogType::Error); }

  std::shared_ptr<SimulatedInAppReview> store = std::make_shared<SimulatedInAppReview>();
};

TEST_F(RatingManagerTest, AReviewAsksForAFlowThenLaunchesIt) {
  store->SetDelay(1.0);
  RatingManager& rating = Create();
  rating.Review();
  EXPECT_EQ(store->requestCount(), 1);
  // With a delay of 1 s the flow is not ready at 0.5 s; the three further seconds leave room for
  // the launch as well.
  driver.RunFor(0.5f);
  EXPECT_TRUE(store->launches().empty()) << "the launch waits for the review flow";
  driver.RunFor(3);
  ASSERT_EQ(store->launches().size(), 1u);
  EXPECT_NE(store->launches()[0].reviewInfoId, 0u);
  EXPECT_EQ(store->shownCount(), 1);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(RatingManagerTest, AnErrorCodeIsLoggedByName) {
  const struct {
    std::optional<ReviewErrorCode> request, launch;
    const char* logged;
    std::size_t launches;
  } cases[] = {
      {ReviewErrorCode::NoActiveNetwork, std::nullopt, "NoActiveNetwork", 0},
      {ReviewErrorCode::StoreNotFound, std::nullopt, "StoreNotFound", 0},
      {std::nullopt, ReviewErrorCode::InternalError, "InternalError", 1},
  };
  RatingManager& rating = Create();
  for (const auto& c : cases) {
    // A new store for each case, since launches add up. The manager stays the same, so it has to
    // look up the installed store at each review.
    store = std::make_shared<SimulatedInAppReview>();
    InAppReview::Install(store);
    log.Clear();
    if (c.request) store->ScriptRequestResult(*c.request);
    if (c.launch) store->ScriptLaunchResult(*c.launch);
    rating.Review();
    Step(5);
    EXPECT_EQ(store->launches().size(), c.launches) << c.logged;
    EXPECT_EQ(Errors(), 1) << c.logged;
    EXPECT_EQ(log.Count(engine::LogType::Error, c.logged), 1) << c.logged;
  }
}

// Throws at the call itself instead of returning a failed operation. The two texts differ, so a
// launch after the failed request would show in the log.
class BrokenStore final : public InAppReview {
 public:
  std::shared_ptr<platform::vendors::ReviewOperation> RequestReviewInfo() override {
    throw engine::TracedError("review service unavailable");
  }
  std::shared_ptr<platform::vendors::ReviewOperation> LaunchReview(
      std::shared_ptr<const platform::vendors::ReviewInfo>) override {
    throw engine::TracedError("unreachable");
  }
};

TEST_F(RatingManagerTest, AStoreThatCannotStartIsLoggedAsAnErrorWithItsStackTrace) {
  InAppReview::Install(std::make_shared<BrokenStore>());
  Create().Review();
  const auto entries = log.entries();
  ASSERT_EQ(Errors(), 1);
  const auto& entry = entries.back();
  EXPECT_EQ(entry.type, engine::LogType::Error);
  EXPECT_EQ(entry.message.rfind("review service unavailable ", 0), 0u) << entry.message;
  EXPECT_GT(entry.message.size(), std::string("review service unavailable ").size()) << "the stack trace follows";
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(RatingManagerTest, ALaterCopyRemovesItsWholeObject) {
  RatingManager& first = Create();
  engine::GameObject* later = engine::GameObject::Create("RatingManager");
  later->AddComponent<RatingManager>();
  // The reference turns false when the object is destroyed; the raw pointer must not be used after
  // the frame.
  engine::Ref<engine::GameObject> laterRef = later;
  Step();
  EXPECT_EQ(RatingManager::Instance.get(), &first);
  EXPECT_FALSE(laterRef);
}

}  // namespace
