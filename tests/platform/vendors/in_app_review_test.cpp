/*
 * Follows the two steps of an in-app review, requesting a ReviewInfo and launching with it, on the
 * simulated service. Each step returns an operation that is unfinished at first and completes on a
 * later frame, so tests move the driver before reading the result. The info of a finished request
 * is handed to LaunchReview and works once. Failures are scripted per step and end up as the
 * operation's error code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/vendors/review/simulated_in_app_review.h"
#include "tests/support/engine_fixture.h"

using platform::vendors::InAppReview;
using platform::vendors::ReviewErrorCode;
using platform::vendors::ReviewInfo;
using platform::vendors::ReviewOperation;
using platform::vendors::SimulatedInAppReview;

namespace {

class InAppReviewTest : public testing_support::EngineTest {
 protected:
  InAppReviewTest() { InAppReview::Install(review); }

  // Steps frames until the operation is done; fails when it never is.
  void Await(const std::shared_ptr<ReviewOperation>& operation) {
    // Gives up after 5 seconds of driver time. The assertion leaves only this helper, so a test
    // that goes on reads an unfinished operation.
    ASSERT_TRUE(driver.RunUntil([&] { return operation->isDone(); }, 5.0f));
  }

  std::shared_ptr<SimulatedInAppReview> review = std::make_shared<SimulatedInAppReview>();
};

TEST_F(InAppReviewTest, RequestThenLaunchSucceedsOnLaterFrames) {
  auto request = InAppReview::Current().RequestReviewInfo();
  // Even without a delay nothing completes inside the call; a caller has time to register its
  // callback.
  EXPECT_FALSE(request->isDone());
  Step();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), ReviewErrorCode::NoError);
  ASSERT_NE(request->reviewInfo(), nullptr);

  auto launch = InAppReview::Current().LaunchReview(request->reviewInfo());
  EXPECT_FALSE(launch->isDone());
  Step();
  EXPECT_TRUE(launch->isDone());
  EXPECT_EQ(launch->error(), ReviewErrorCode::NoError);
  // Only a request yields an info; a launch operation has none even on success.
  EXPECT_EQ(launch->reviewInfo(), nullptr);
  EXPECT_EQ(review->requestCount(), 1);
  EXPECT_EQ(review->shownCount(), 1);
}

TEST_F(InAppReviewTest, CompletionCallbacksRunOnTheMainThreadWithTheResult) {
  // Has to be set before the request it is meant for.
  review->ScriptRequestResult(ReviewErrorCode::NoActiveNetwork);
  std::vector<ReviewErrorCode> seen;
  auto request = review->RequestReviewInfo();
  request->OnCompleted([&](const ReviewOperation& op) {
    EXPECT_TRUE(engine::Engine::IsMainThread());
    seen.push_back(op.error());
  });
  Await(request);
  // Registered after completion: runs at once.
  request->OnCompleted([&](const ReviewOperation& op) { seen.push_back(op.error()); });
  // One entry from the callback that waited and one from the callback added afterwards, both with
  // the same error.
  EXPECT_EQ(seen, (std::vector<ReviewErrorCode>{ReviewErrorCode::NoActiveNetwork, ReviewErrorCode::NoActiveNetwork}));
  EXPECT_EQ(request->reviewInfo(), nullptr);
  // An operation completes once. A second Complete throws, even with another result.
  EXPECT_THROW(request->Complete(ReviewErrorCode::NoError), std::logic_error);
}

TEST_F(InAppReviewTest, TheDelayHoldsBothSteps) {
  // Each step waits its own full second from the moment it is called: not done after 0.9, done
  // after 1.1. A delay counted from the request would let the launch finish too early.
  review->SetDelay(1.0);
  auto request = review->RequestReviewInfo();
  driver.RunFor(0.9f);
  EXPECT_FALSE(request->isDone());
  driver.RunFor(0.2f);
  ASSERT_TRUE(request->isDone());
  auto launch = review->LaunchReview(request->reviewInfo());
  driver.RunFor(0.9f);
  EXPECT_FALSE(launch->isDone());
  driver.RunFor(0.2f);
  EXPECT_TRUE(launch->isDone());
}

TEST_F(InAppReviewTest, ScriptedFailuresOfEachStep) {
  const ReviewErrorCode codes[] = {ReviewErrorCode::NoActiveNetwork, ReviewErrorCode::StoreNotFound,
                                   ReviewErrorCode::InvalidRequest, ReviewErrorCode::InternalError};
  for (ReviewErrorCode code : codes) {
    review->ScriptRequestResult(code);
    auto failedRequest = review->RequestReviewInfo();
    Await(failedRequest);
    EXPECT_EQ(failedRequest->error(), code) << ToString(code);
    EXPECT_EQ(failedRequest->reviewInfo(), nullptr);

    auto request = review->RequestReviewInfo();  // the script is spent: this one succeeds
    Await(request);
    // Set after the request has succeeded, so that the launch has a valid info and its error can
    // only come from the script.
    review->ScriptLaunchResult(code);
    auto launch = review->LaunchReview(request->reviewInfo());
    Await(launch);
    EXPECT_EQ(launch->error(), code) << ToString(code);
  }
  // Four launches were made, and a failed one does not count as shown.
  EXPECT_EQ(review->shownCount(), 0);
}

TEST_F(InAppReviewTest, OnlyAFreshReviewInfoOfThisServiceCanBeLaunched) {
  auto request = review->RequestReviewInfo();
  // The table below reads the info, which is there only once the request is done.
  Await(request);
  // The rows depend on their order: the third launch uses up the info that the fourth presents
  // again. The second row brings an info made by the test itself, which the service never gave
  // out.
  const struct {
    std::shared_ptr<const ReviewInfo> info;
    ReviewErrorCode expected;
  } cases[] = {
      {nullptr, ReviewErrorCode::InvalidRequest},
      {std::make_shared<ReviewInfo>(777), ReviewErrorCode::InvalidReviewInfo},
      {request->reviewInfo(), ReviewErrorCode::NoError},
      {request->reviewInfo(), ReviewErrorCode::InvalidReviewInfo},  // already used
  };
  for (const auto& c : cases) {
    auto launch = review->LaunchReview(c.info);
    Await(launch);
    EXPECT_EQ(launch->error(), c.expected) << ToString(c.expected);
  }
  ASSERT_EQ(review->launches().size(), 4u);
  // A launch without an info is recorded all the same, with id 0.
  EXPECT_EQ(review->launches()[0].reviewInfoId, 0u);
  EXPECT_EQ(review->shownCount(), 1);
}

}  // namespace
