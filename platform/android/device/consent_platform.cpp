/*
 * Simulates a consent dialog as a small state machine over one shown layer and a list of waiting
 * listeners. A show request either answers straight away or puts up a layer, and a decision, from
 * the scripted user or from a test, writes to the device memory, clears the layer and answers the
 * listeners. The mutex guards the script and the screen state, and is released before answers go
 * out, because an inline answer may call back into this object.
 */
#include "platform/android/device/consent_platform.h"

#include <nlohmann/json.hpp>

#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

constexpr const char* kResponseReceived = "ResponseReceived";
constexpr const char* kResponseFailed = "ResponseFailed";

}  // namespace

// Built once, on first use; the order matters because the JSON answer lists templates in script
// order.
const std::vector<std::string>& SystemConsentTemplates() {
  static const std::vector<std::string> templates = {"42vRvlulK96R-F", "ocv9HNX_g", "Jo3xNX__p", "1sjowD144",
                                                     "qj6Myljg6ayW_u"};
  return templates;
}

ConsentPlatform::ConsentPlatform(DeviceContext& context)
    : context_(context), instance_(std::make_shared<JavaInstance>(kConsentPlatformClass)) {}

std::vector<JavaClassDefinition> ConsentPlatform::Definitions() {
  const std::string listener = DescriptorOf(kConsentListenerInterface);
  JavaClassDefinition platform(kConsentPlatformClass);
  AddGetInstance(platform, instance_);
  platform
      .AddMethod("showFirstLayerIfNeeded", "(" + listener + "ZIZ)V",
                 [this](JavaInstance&, const JavaArgs& args) {
                   Request(args[0], {ConsentLayer::First, args[1].boolValue(), args[2].intValue()},
                           args[3].boolValue());
                   return JavaValue();
                 })
      .AddMethod("showSecondLayer", "(" + listener + "Z)V", [this](JavaInstance&, const JavaArgs& args) {
        // Forced, so the second layer shows even when every template is decided; the popup layout
        // stays 0 as it belongs to the first layer.
        Request(args[0], {ConsentLayer::Second, args[1].boolValue(), 0}, true);
        return JavaValue();
      });
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(JavaClassDefinition::Interface(kConsentListenerInterface));
  definitions.push_back(std::move(platform));
  return definitions;
}

ConsentScreen ConsentPlatform::screen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

// Takes no lock on mutex_, because NeedsQuestion and AnswerText call it while their callers hold
// that mutex.
std::map<std::string, bool> ConsentPlatform::decisions() const { return context_.memory().state().consents; }

// Call with mutex_ held, as it reads the script. A denied template counts as decided, since the
// test is whether the key exists; an empty template list needs no question.
bool ConsentPlatform::NeedsQuestion() const {
  const std::map<std::string, bool> known = decisions();
  for (const std::string& id : script_.templateIds) {
    if (!known.contains(id)) return true;
  }
  return false;
}

std::string ConsentPlatform::AnswerText(bool shouldCollect) const {
  if (script_.answerText) return *script_.answerText;
  const std::map<std::string, bool> known = decisions();
  // Starting from an explicit array makes an empty template list print as [] instead of null. With
  // A accepted and B undecided the entries carry status true and false.
  nlohmann::ordered_json consents = nlohmann::ordered_json::array();
  for (const std::string& id : script_.templateIds) {
    const auto it = known.find(id);
    consents.push_back({{"templateId", id}, {"status", it != known.end() && it->second}});
  }
  nlohmann::ordered_json answer;
  answer["consents"] = std::move(consents);
  answer["shouldCollectConsent"] = shouldCollect;
  return answer.dump();
}

void ConsentPlatform::SendAnswer(const AnswerScript& timing, const JavaValue& listener, const std::string& method,
                                 const std::string& text) {
  // Captures copies, since the answer may run after the caller's arguments are gone.
  context_.Answer(timing, [this, listener, method, text] {
    context_.CallListener(listener, method, {JavaValue::String(text)});
  });
}

void ConsentPlatform::Request(const JavaValue& listener, const ConsentScreen& screen, bool force) {
  RequireNonNull(listener, "consent listener");
  std::unique_lock lock(mutex_);
  const bool needed = NeedsQuestion();
  // A scripted failure wins even over a forced show.
  if (script_.failure || (!needed && !force)) {
    const bool failed = script_.failure.has_value();
    const std::string text = failed ? *script_.failure : AnswerText(false);
    const AnswerScript timing = script_.answer;
    lock.unlock();
    SendAnswer(timing, listener, failed ? kResponseFailed : kResponseReceived, text);
    return;
  }
  Show(lock, screen, listener, needed);
}

void ConsentPlatform::Show(std::unique_lock<std::mutex>& lock, const ConsentScreen& screen,
                           const JavaValue& listener, bool shouldCollect) {
  // Queued before the layer check, so a joining listener is answered by the same decision; the
  // first show's layout and shouldCollect_ stay in force.
  waiting_.push_back(listener);
  if (screen_.layer != ConsentLayer::None) return;  // joins the layer that shows
  screen_ = screen;
  shouldCollect_ = shouldCollect;
  // Ties the scripted user's delayed tap to this layer. If a test closes layer 1 and layer 2 opens
  // before the tap is due, the tap carries id 1, finds 2 and does nothing.
  const std::uint64_t id = ++screenId_;
  const ConsentUser user = script_.user;
  const bool inCall = script_.answer.mode == AnswerScript::Mode::Inline;
  // Decide locks mutex_ itself, so calling it inline with the lock held would deadlock.
  lock.unlock();
  if (user.choice == ConsentUser::Choice::Ignore) return;
  if (inCall) {
    Decide(id, user.choice, user.custom);
  } else {
    context_.thread().Post([this, id, user] { Decide(id, user.choice, user.custom); }, user.thinkTime);
  }
}

bool ConsentPlatform::Decide(std::optional<std::uint64_t> screenId, ConsentUser::Choice choice,
                             const std::map<std::string, bool>& custom) {
  std::unique_lock lock(mutex_);
  // Without an id, as when a test acts as the user, whichever layer shows is accepted.
  if (screen_.layer == ConsentLayer::None || (screenId && *screenId != screenId_)) return false;
  context_.memory().Update([&](RememberedState& state) {
    for (const std::string& id : script_.templateIds) {
      switch (choice) {
        case ConsentUser::Choice::AcceptAll: state.consents[id] = true; break;
        case ConsentUser::Choice::DenyAll: state.consents[id] = false; break;
        default: {
          const auto given = custom.find(id);
          if (given != custom.end()) {
            state.consents[id] = given->second;
          } else {
            // Leaves an earlier decision alone: a template accepted before and missing from custom
            // stays true, a new one becomes false.
            state.consents.try_emplace(id, false);
          }
        }
      }
    }
  });
  // Built after the update, so the statuses include the choice just made.
  const std::string text = AnswerText(shouldCollect_);
  const AnswerScript timing = script_.answer;
  std::vector<JavaValue> listeners = std::move(waiting_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  waiting_.clear();
  // Reset before the answers go out, so a listener that asks for another show from its callback
  // opens a new layer.
  screen_ = {};
  lock.unlock();
  for (const JavaValue& listener : listeners) SendAnswer(timing, listener, kResponseReceived, text);
  return true;
}

bool ConsentPlatform::OpenSecondLayer() {
  std::lock_guard lock(mutex_);
  if (screen_.layer != ConsentLayer::First) return false;
  // Keeps screenId_, so a scripted tap already scheduled for the first layer still decides on the
  // second.
  screen_.layer = ConsentLayer::Second;
  screen_.popupLayout = 0;
  return true;
}

bool ConsentPlatform::AcceptAll() { return Decide(std::nullopt, ConsentUser::Choice::AcceptAll, {}); }

bool ConsentPlatform::DenyAll() { return Decide(std::nullopt, ConsentUser::Choice::DenyAll, {}); }

bool ConsentPlatform::Save(const std::map<std::string, bool>& decisions) {
  return Decide(std::nullopt, ConsentUser::Choice::Custom, decisions);
}

}  // namespace platform::android
