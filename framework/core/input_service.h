#pragma once

#include "engine/core/object.h"
#include "framework/core/core_service.h"
#include "framework/core/i_input_service.h"

namespace engine {
class GameObject;
}

namespace Tessarin::Input {

// Unless the "inputConfig" node says otherwise, makes a persistent scene object "Event
// System" standing for the engine's UI event system and brings that system (with its pointer
// input) up; stopping destroys the object. The engine's event system itself is engine-wide
// and stays.
class InputService : public CoreService, public virtual IInputService {
 public:
  static constexpr const char* ObjectName = "Event System";

  // The object, while the service runs and made it.
  engine::GameObject* eventSystemObject() const { return eventSystem_.get(); }

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  engine::Ref<engine::GameObject> eventSystem_;
};

}  // namespace Tessarin::Input
