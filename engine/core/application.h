#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The platform the game believes it runs on; Android unless set (SetPlatform).
enum class RuntimePlatform { Android, LinuxPlayer };

// Never let the screen sleep.
inline constexpr int kSleepTimeoutNeverSleep = -1;

// Facts about the running application and the requests it makes of the device. Process-wide
// and safe to call from any thread.
class Application {
 public:
  // The frame rate the game asks for (-1: the platform's default); the host loop reads it.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // The screen sleep timeout in seconds, or kSleepTimeoutNeverSleep; 0 until set.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  // The identity set by SetIdentity ("Studio", "ShopGame", "com.studio.shopgame", "1.0"
  // until then); company and product name the default persistent data folder.
  static std::string productName();
  static std::string companyName();
  static std::string identifier();
  static std::string version();
  static void SetIdentity(std::string companyName, std::string productName, std::string identifier,
                          std::string version);

  // A per-user folder by default ($XDG_DATA_HOME, else ~/.local/share, then company/product),
  // fixed at the first call; tests point it at a fresh temporary folder. Nothing is created.
  static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  // The "cache" folder under the persistent data path, and "StreamingAssets" under the
  // content path; neither is created.
  static std::filesystem::path temporaryCachePath();
  static std::filesystem::path streamingAssetsPath();
  // The folder of shipped resources: $SHOP_CONTENT_DIR, else the project's content/ folder
  // the build was made from.
  static std::filesystem::path contentPath();
  static void SetContentPath(std::filesystem::path path);

  // Always playing, never in an editor; batch mode (no window) and the platform are what the
  // host set, false and Android until then.
  static bool isPlaying() { return true; }
  static bool isEditor() { return false; }
  static bool isBatchMode();
  static void SetBatchMode(bool batch);
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);

  // Every URL asked for is recorded. Only when the system opener is on (the desktop game) and
  // only for http, https and market links is it handed to the desktop's opener, without a shell;
  // an opener that cannot start is logged as a warning.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedUrls();
  static void ClearOpenedUrls();
  static void EnableSystemUrlOpener(bool enable);

  // Asks the host loop to stop after the current frame; the flag stays set until Reset.
  static void Quit();
  static bool quitRequested();

  // Restores every setting to its start value (tests).
  static void Reset();
};

}  // namespace engine
