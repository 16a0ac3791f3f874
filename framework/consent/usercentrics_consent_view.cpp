/*
 * Shows one of the two platform layers through the native wrapper and turns its callback into an
 * awaitable result. Both public calls go through ShowLayer, which uses showing_ to admit one
 * screen at a time per instance.
 */
#include "framework/consent/usercentrics_consent_view.h"

#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/platform_implementation.h"
#include "framework/utility/task_completion_source.h"

namespace Tessarin::Consent {

Utility::Task<ConsentViewResult> UsercentricsConsentView::Show() { return ShowLayer(Layer::First); }

Utility::Task<ConsentViewResult> UsercentricsConsentView::ShowLegalConsentManagement() {
  return ShowLayer(Layer::Second);
}

UsercentricsNativeProxyWrapper& UsercentricsConsentView::NativeProxy() {
  if (!lazyNativeProxy_) {
    lazyNativeProxy_ = Utility::CreateFirstImplementation<UsercentricsNativeProxyWrapper>();
    if (!lazyNativeProxy_) throw InvalidOperationException(NoWrapperError);
  }
  return *lazyNativeProxy_;
}

Utility::Task<ConsentViewResult> UsercentricsConsentView::ShowLayer(Layer layer) {
  // Keeps the view alive while the coroutine is suspended, even if the caller drops its pointer.
  const auto self = shared_from_this();
  const bool first = layer == Layer::First;
  Log::InfoFormat(first ? "{0}::Show" : "{0}::ShowConsentManagement", "UsercentricsConsentView");
  if (showing_) {
    Log::Error(first ? BusyShowError : BusyManagementError);
    // An empty success rather than an error, so the caller has no consents to apply and its ask
    // does not fail.
    co_return ConsentViewResult(std::vector<Consent>{});
  }
  // Declared outside the block so that it outlives the local completion source, whose remaining
  // copy is the one in the callback.
  Utility::Task<ConsentViewResult> answered;
  {
    // Only the listener keeps the completion: if Java lets go of it unanswered, this wait ends.
    Utility::TaskCompletionSource<ConsentViewResult> completion;
    answered = completion.task();
    auto callback = [completion](ConsentViewResult result) { completion.TrySetResult(std::move(result)); };
    showing_ = true;
    try {
      // NativeProxy is called inside the try because it throws when no wrapper is found, and
      // showing_ must be cleared then too, or this instance would refuse later calls as busy.
      if (first) {
        NativeProxy().ShowFirstLayerIfNeeded(std::move(callback));
      } else {
        NativeProxy().ShowSecondLayer(std::move(callback));
      }
    } catch (...) {
      showing_ = false;
      throw;
    }
  }
  ConsentViewResult result = co_await answered;
  showing_ = false;
  co_return result;
}

}  // namespace Tessarin::Consent
