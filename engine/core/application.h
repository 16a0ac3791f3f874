#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, LinuxPlayer };

// Never let the screen sleep.
inline constexpr int kSleepTimeoutNeverSleep = -1;

// Facts about the running application and the requests it makes of the device.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  static std::string productName();
  static std::string companyName();
  static std::string identifier();
  static std::string version();
  static void SetIdentity(std::string companyName, std::string productName, std::string identifier,
                          std::string version);

  // A per-user folder by default; tests point it at a fresh temporary folder.
  static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  static std::filesystem::path temporaryCachePath();
  static std::filesystem::path streamingAssetsPath();
  // The folder of shipped resources (the project's content/ folder).
  static std::filesystem::path contentPath();
  static void SetContentPath(std::filesystem::path path);

  static bool isPlaying() { return true; }
  static bool isEditor() { return false; }
  static bool isBatchMode();
  static void SetBatchMode(bool batch);
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);

  // Every URL asked for is recorded. Only when the system opener is on (the desktop game) and
  // only for http, https and market links is it handed to the desktop's opener, without a shell.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedUrls();
  static void ClearOpenedUrls();
  static void EnableSystemUrlOpener(bool enable);

  static void Quit();
  static bool quitRequested();

  // Restores every setting to its start value (tests).
  static void Reset();
};

}  // namespace engine
