/*
 * Describes the crash forwarder to the framework's type registry: its name, its base type and its
 * start order. Starting after the crash-report service means exceptions logged from then on
 * already have somewhere to go.
 */
#include "game/services/game_service_types.h"

#include "framework/core/core_service.h"
#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "framework/utility/type_registry.h"
#include "game/services/crashlytics_manager.h"

namespace Halvork {

void RegisterGameServiceTypes(Tessarin::TypeRegistry& registry) {
  if (registry.Find<CrashlyticsManager>()) return;
  registry.Register<CrashlyticsManager>(CrashlyticsManager::kFullName)
      .Bases<Tessarin::CoreService>()
      .InitializeAfterServices<Tessarin::Firebase::IFirebaseCrashlyticsService>();
}

}  // namespace Halvork
