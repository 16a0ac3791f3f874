/*
 * Brings up the engine's UI event system at start, together with a marker object that survives
 * scene loads and is destroyed at stop.
 */
#include "framework/core/input_service.h"

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/ui/event_system.h"
#include "framework/core/config_tools.h"
#include "framework/core/input_config.h"

namespace Tessarin::Input {

void InputService::InitializeService() {
  const auto node = Config::ConfigTools::LoadConfig()->GetConfigNode<Config::InputConfig>(Config::InputConfig::NodeKey);
  // Leaves eventSystem_ empty, so DeinitializeService finds no object to destroy.
  if (!node->createEventSystem) return;
  engine::GameObject* object = engine::GameObject::Create(ObjectName);
  engine::DontDestroyOnLoad(object);
  engine::Engine::Current().GetSystem<engine::EventSystem>();
  eventSystem_ = object;
}

void InputService::DeinitializeService() {
  if (engine::GameObject* object = eventSystem_.get()) engine::Destroy(object);
  eventSystem_ = nullptr;
}

}  // namespace Tessarin::Input
