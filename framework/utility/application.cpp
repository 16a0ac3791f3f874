/*
 * Forwards each query to the engine's Application and stores nothing itself, so an answer reflects
 * the engine at the time of the call; folder paths become plain strings.
 */
#include "framework/utility/application.h"

#include "engine/core/application.h"

namespace Tessarin::Engine {

std::string Application::DataPath() { return engine::Application::contentPath().string(); }
std::string Application::PersistentDataPath() { return engine::Application::persistentDataPath().string(); }
std::string Application::TemporaryCachePath() { return engine::Application::temporaryCachePath().string(); }
std::string Application::StreamingAssetsPath() { return engine::Application::streamingAssetsPath().string(); }
bool Application::IsBatchMode() { return engine::Application::isBatchMode(); }

}  // namespace Tessarin::Engine
