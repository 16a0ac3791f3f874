/*
 * Runs the store's review prompt as a coroutine in two asynchronous steps: request the review
 * info, then launch the review with it. Review() makes the request and starts the flow, which
 * waits for each operation in turn and logs an error code if one comes back. Awake must have
 * claimed Instance before others reach the manager through it.
 */
#include "game/services/rating_manager.h"

#include <exception>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/exception_boundary.h"
#include "engine/core/lifetime.h"
#include "engine/core/stack_trace.h"
#include "game/tools/instance_claim.h"
#include "platform/vendors/review/in_app_review.h"

namespace Halvork {

namespace {

using platform::vendors::InAppReview;
using platform::vendors::ReviewErrorCode;
using platform::vendors::ReviewOperation;

engine::detail::WaitAwaitable Done(const std::shared_ptr<ReviewOperation>& operation) {
  // The lambda captures the pointer by value, so the operation stays alive for as long as the wait
  // polls it.
  return engine::WaitUntil([operation] { return operation->isDone(); });
}

}  // namespace

void RatingManager::Awake() {
  // When the claim fails, this copy must not go on to make its object persistent.
  if (!FeskTools::ClaimInstance(Instance, this, gameObject())) return;
  engine::DontDestroyOnLoad(gameObject());
}

void RatingManager::Review() {
  try {
    // The request is made here, before the coroutine starts, so an exception it throws lands in
    // this handler.
    StartCoroutine(ReviewFlow(InAppReview::Current().RequestReviewInfo()));
  } catch (const std::exception& error) {
    const auto* traced = dynamic_cast<const engine::TracedError*>(&error);
    // A TracedError brings the trace of its own origin; for other exceptions the trace is captured
    // here and shows this handler instead.
    engine::Debug::LogError(std::string(error.what()) + " " + (traced ? traced->stackTrace() : engine::CaptureStackTrace()));
  }
}

engine::Coroutine RatingManager::ReviewFlow(std::shared_ptr<ReviewOperation> request) {
  co_await Done(request);
  if (request->error() != ReviewErrorCode::NoError) {
    engine::Debug::LogError(ToString(request->error()));
    co_return;
  }
  // The info is held in the member until the launch has finished, then released: a later review
  // requests a new one.
  reviewInfo_ = request->reviewInfo();
  const std::shared_ptr<ReviewOperation> launch = InAppReview::Current().LaunchReview(reviewInfo_);
  co_await Done(launch);
  reviewInfo_ = nullptr;
  if (launch->error() != ReviewErrorCode::NoError) engine::Debug::LogError(ToString(launch->error()));
}

}  // namespace Halvork
