/*
 * Plays one promoted clip after another through a single square and a single video player.
 * ShowStep starts a clip, raises Shown and reports the impression; the clip's end leads through
 * OnClipEnded to Next, which overwrites the offer's fields in place and enters ShowStep again.
 * Hide ends this chain by setting isDestroyed_ for good, after which CheckUsable turns calls away.
 * The callbacks given to the player, the timer and the click task hold the square weakly, so they
 * do not keep it alive.
 */
#include "crosspromo/embedded_square/embedded_square.h"

#include <limits>
#include <stdexcept>

#include "crosspromo/service/ad_unit_configuration.h"
#include "crosspromo/service/argument_out_of_range_exception.h"
#include "crosspromo/service/cross_promo_config_node.h"
#include "crosspromo/service/cross_promo_service.h"
#include "crosspromo/service/not_supported_exception.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/rendering/render_texture.h"
#include "engine/video/video_player.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/realtime_timer.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::CrossPromo {

using Utility::Exceptions;

EmbeddedSquare::EmbeddedSquare(std::string assetUrl, DisplayedAdInfo info, std::weak_ptr<CrossPromoService> service)
    : assetUrl_(std::move(assetUrl)), currentlyDisplayedAdInfo_(std::move(info)), service_(std::move(service)) {}

EmbeddedSquare::~EmbeddedSquare() = default;

bool EmbeddedSquare::CheckUsable(bool raiseShowFailed) {
  if (!isDestroyed_) return true;
  Exceptions::Throw(InvalidOperationException(DisposedError));
  if (raiseShowFailed) showFailed_.Invoke();
  return false;
}

void EmbeddedSquare::Show() { Exceptions::Throw(NotSupportedException(ShowNotSupportedError)); }

void EmbeddedSquare::Show(std::shared_ptr<engine::RenderTexture> targetTexture, engine::GameObject* host,
                          HideHandler hideElementDisplayingAdHandler) {
  if (!CheckUsable(true)) return;
  if (!hideElementDisplayingAdHandler) return Exceptions::Throw(ArgumentNullException("hideElementDisplayingAdHandler"));
  if (!host) return Exceptions::Throw(ArgumentNullException("host"));
  if (!targetTexture) return Exceptions::Throw(ArgumentNullException("targetTexture"));
  // Nothing is stored until all checks have passed, so a refused call leaves the handler, host and
  // texture of an earlier Show in place.
  hideElementDisplayingAd_ = std::move(hideElementDisplayingAdHandler);
  hostObject_ = host;
  renderTexture_ = std::move(targetTexture);
  if (Utility::ThreadUtility::IsMainThread()) {
    ShowStep();
    return;
  }
  Utility::ThreadUtility::ExecuteOnMainThread([weak = weak_from_this()] {
    const auto self = weak.lock();
    // A square hidden before its queued show came round stays hidden.
    if (self && !self->isDestroyed_) self->ShowStep();
  });
}

// Needs the main thread and the host stored by Show; Next comes here directly, so a Next before
// the first Show finds no host and ends in ShowFailed.
void EmbeddedSquare::ShowStep() {
  engine::GameObject* host = hostObject_.get();
  if (!host) {
    // The host was destroyed while the show waited for the main thread.
    Log::Error(HostLostError);
    showFailed_.Invoke();
    return;
  }
  engine::VideoPlayer* player = videoPlayer_.get();
  if (!player) {
    player = host->AddComponent<engine::VideoPlayer>();
    videoPlayer_ = player;
    clipError_ = player->errorReceived().Subscribe([weak = weak_from_this()](engine::VideoPlayer&, const std::string& error) {
      if (const auto self = weak.lock()) self->OnClipFailed(error);
    });
  }
  player->SetTargetTexture(renderTexture_);
  // Subscribed anew for each clip, since OnClipEnded drops it; the error subscription above is
  // made once, with the player.
  clipEnd_ = player->loopPointReached().Subscribe([weak = weak_from_this()](engine::VideoPlayer&) {
    if (const auto self = weak.lock()) self->OnClipEnded();
  });
  // With both flags at their default true this gives false, so the clip ends and Next follows;
  // only automatic display off and looping on gives true. A changed flag reaches the player with
  // the next showing.
  player->SetLooping(!AutoDisplayNextCreation && LoopCreationInManualMode);
  player->SetUrl(assetUrl_);
  player->Play();
  shown_.Invoke();
  Log::InfoFormat(ShowMessage, currentlyDisplayedAdInfo_.promotedAppId);
  ReportImpression();
}

void EmbeddedSquare::ReportImpression() {
  if (const auto service = service_.lock()) {
    // The true lets the impression move the placement's queue on, which is how Next can reach the
    // following offer.
    service->ExecuteImpression(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_, true);
  }
}

// When the player loops, neither branch runs: the clip goes on, and with the subscription gone its
// later repeats do not come here.
void EmbeddedSquare::OnClipEnded() {
  clipEnd_.Reset();
  if (AutoDisplayNextCreation) {
    Next();
  } else if (!LoopCreationInManualMode) {
    Log::Info(NoNextAdMessage);
    Hide();
  }
}

void EmbeddedSquare::OnClipFailed(const std::string& error) {
  if (isDestroyed_) return;
  Log::ErrorFormat(UnplayableClipError, assetUrl_, error);
  showFailed_.Invoke();
  Hide();
}

void EmbeddedSquare::Next() {
  Log::Info(NextMessage);
  if (!CheckUsable(true)) return;
  const auto service = service_.lock();
  // The square obtained here is only a carrier: it is never shown, so it adds no player and no
  // impression, and it is dropped once its fields are copied.
  const auto next = service ? std::dynamic_pointer_cast<EmbeddedSquare>(service->GetAd(
                                  AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_.placementIdentifier))
                            : nullptr;
  if (!next) {
    Log::Info(NoNextAdMessage);
    Hide();
    return;
  }
  assetUrl_ = next->assetUrl_;
  isVideo_ = next->isVideo_;
  currentlyDisplayedAdInfo_ = next->currentlyDisplayedAdInfo_;
  ShowStep();
}

void EmbeddedSquare::DelayedNext(float delayInSeconds) {
  if (delayInSeconds < 0) engine::Debug::LogWarning(NegativeDelayWarning);
  if (delayInSeconds < std::numeric_limits<float>::denorm_min()) {
    Next();
    return;
  }
  // Fractions of a millisecond are cut off: 1.2345 s becomes 1234 ms, and the timer gets 1.234.
  const int milliseconds = static_cast<int>(delayInSeconds * 1000.0f);
  Utility::RealtimeTimer::Start(milliseconds / 1000.0, [weak = weak_from_this()] {
    const auto self = weak.lock();
    // A square hidden while the delay ran has nothing left to show.
    if (!self || self->isDestroyed_) return;
    try {
      self->Next();
    } catch (const std::exception& error) {
      Exceptions::Throw(std::runtime_error(error.what()));
    }
  });
}

void EmbeddedSquare::Click() {
  if (!CheckUsable(false) || isClickInFlight()) return;
  try {
    const auto service = service_.lock();
    currentClickTask_ = service ? service->ExecuteClickAsync(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_)
                                : Utility::Task<ClickResult>();
    const auto config = Config::ConfigTools::LoadConfig();
    const auto node =
        config ? config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigNodeKey)
               : nullptr;
    // If the switch throws, the catch below logs the error and Clicked is not raised; if it only
    // logs, the tap goes on and arms the next video without a delay.
    if (!node) Exceptions::Throw(NullReferenceException("The configuration node \"CrossPromo\" is missing."));
    if (currentClickTask_.IsValid()) {
      currentClickTask_.Then([weak = weak_from_this()](const Utility::Task<ClickResult>& click) {
        const auto self = weak.lock();
        if (!self) return;
        self->currentClickTask_ = {};
        self->currentlyDisplayedAdInfo_.alreadyClicked = !click.IsFaulted() && click.Result().tracked;
      });
    }
    // Raised before arming, or this same tap would set off the next video. With ShowNextVideo and
    // a delay of 2, the first tap only arms; the second raises Clicked, which starts the 2 s wait,
    // and then arms again.
    clicked_.Invoke();
    if (!node) {
      ArmNextVideoOnClick(0);
      return;
    }
    const EmbeddedSquareAdUnitConfiguration& configuration = node->embeddedSquareConfiguration;
    switch (configuration.behaviourOnClick) {
      case EmbeddedSquareBehaviourOnClick::DoNothing: break;
      case EmbeddedSquareBehaviourOnClick::Hide: Hide(); break;
      case EmbeddedSquareBehaviourOnClick::ShowNextVideo: ArmNextVideoOnClick(configuration.nextVideoDelay); break;
      default: Exceptions::Throw(ArgumentOutOfRangeException("behaviourOnClick"));
    }
  } catch (const std::exception& error) {
    Log::ErrorFormat(ClickError, error);
  }
}

// The handler releases its own subscription, which exists only once Subscribe has returned, so
// both share a holder that is filled afterwards.
void EmbeddedSquare::ArmNextVideoOnClick(float delay) {
  // Runs at the next raise of Clicked (the following tap), then removes itself.
  auto subscription = std::make_shared<engine::Subscription>();
  *subscription = clicked_.Subscribe([weak = weak_from_this(), subscription, delay] {
    subscription->Reset();
    if (const auto self = weak.lock()) self->DelayedNext(delay);
  });
}

void EmbeddedSquare::Hide() {
  if (!CheckUsable(false)) return;
  // Set before any callback runs, so that a Hide or Destroy called from the handler or from Hidden
  // is refused instead of repeating the teardown.
  isDestroyed_ = true;
  clipEnd_.Reset();
  clipError_.Reset();
  if (engine::VideoPlayer* player = videoPlayer_.get()) {
    player->Stop();
    engine::Destroy(player);
  }
  videoPlayer_ = nullptr;
  const auto keepAlive = shared_from_this();  // the handler may drop the caller's last hold
  if (hideElementDisplayingAd_) hideElementDisplayingAd_(*this);
  hostObject_ = nullptr;
  renderTexture_.reset();
  hidden_.Invoke();
  hidden_.Clear();
  hideElementDisplayingAd_ = nullptr;
  Log::Info(HideMessage);
}

void EmbeddedSquare::Impress() {
  if (!CheckUsable(false) || AutoExecuteImpression) return;
  ReportImpression();
}

}  // namespace Tessarin::CrossPromo
