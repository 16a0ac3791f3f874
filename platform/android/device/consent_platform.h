#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"
#include "platform/android/device/answer_script.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

inline constexpr const char* kConsentPlatformClass = "com.tessarin.privacy.usercentrics.CoreUsercentrics";
inline constexpr const char* kConsentListenerInterface =
    "com.tessarin.privacy.usercentrics.engineproxy.EngineProxyListener";

// The consent templates the system asks about, in the platform's order: Firebase, Facebook,
// attribution, ads, Audience Network.
const std::vector<std::string>& SystemConsentTemplates();

// The simulated person in front of the phone, who answers a consent layer once it shows.
struct ConsentUser {
  enum class Choice {
    AcceptAll,
    DenyAll,
    Custom,  // `custom` per template id; a template not named keeps its earlier decision, else denied
    Ignore,  // never touches the screen: a test answers with AcceptAll(), DenyAll() or Save()
  };
  Choice choice = Choice::AcceptAll;
  std::map<std::string, bool> custom;
  std::chrono::milliseconds thinkTime{1500};
};

// How the platform and its simulated user behave; SetScript replaces it for the next shows.
struct ConsentPlatformScript {
  std::vector<std::string> templateIds = SystemConsentTemplates();
  ConsentUser user;
  // How an answer reaches the listener once the platform has it. Inline with a scripted user
  // means the user decides at once, inside the show call.
  AnswerScript answer;
  // When set, every show answers ResponseFailed with this message and shows nothing.
  std::optional<std::string> failure;
  // When set, sent in place of the platform's JSON answer (e.g. a broken text).
  std::optional<std::string> answerText;
};

enum class ConsentLayer { None, First, Second };

// The consent screen as it stands.
struct ConsentScreen {
  ConsentLayer layer = ConsentLayer::None;
  bool pausesEngine = false;  // the app asked to be paused while the layer shows
  int popupLayout = 0;        // first layer only
  bool operator==(const ConsentScreen&) const = default;
};

// The consent platform's Java wrapper: "getInstance", then "showFirstLayerIfNeeded" and
// "showSecondLayer" with a listener that gets ResponseReceived(json) or ResponseFailed(message).
// Decisions are remembered between runs; with every template decided and no forced display,
// the first layer answers without showing anything. A show while a layer is up joins it: every
// waiting listener gets the answer when the user decides.
class ConsentPlatform : public Scripted<ConsentPlatformScript> {
 public:
  // Answers through `context`, which outlives it; the decisions are read from its memory.
  explicit ConsentPlatform(DeviceContext& context);

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

  // The layer that shows now (None when none does).
  ConsentScreen screen() const;

  // The user taps the first layer's settings: the second layer takes its place, with the same
  // listeners waiting; false when the first layer does not show.
  bool OpenSecondLayer();
  // Acting as the user on the shown layer; false when no layer shows.
  bool AcceptAll();
  bool DenyAll();
  bool Save(const std::map<std::string, bool>& decisions);

  // The remembered decision per template id.
  std::map<std::string, bool> decisions() const;

 private:
  // A show of `screen`: answered at once when it fails or (unless forced) nothing needs asking.
  void Request(const JavaValue& listener, const ConsentScreen& screen, bool force);
  // Shows `screen` (or joins the shown one) and lets the scripted user act on it.
  void Show(std::unique_lock<std::mutex>& lock, const ConsentScreen& screen, const JavaValue& listener,
            bool shouldCollect);
  // Applies the user's choice to the shown layer (the one of `screenId` when given) and answers
  // every waiting listener; false when that layer no longer shows.
  bool Decide(std::optional<std::uint64_t> screenId, ConsentUser::Choice choice,
              const std::map<std::string, bool>& custom);
  bool NeedsQuestion() const;
  std::string AnswerText(bool shouldCollect) const;
  void SendAnswer(const AnswerScript& timing, const JavaValue& listener, const std::string& method,
                  const std::string& text);

  DeviceContext& context_;
  std::shared_ptr<JavaInstance> instance_;
  ConsentScreen screen_;
  std::vector<JavaValue> waiting_;
  bool shouldCollect_ = false;
  std::uint64_t screenId_ = 0;
};

}  // namespace platform::android
