/*
 * Keeps the application's process-wide settings in one State behind one mutex, and passes opened
 * links on to the desktop. Getters return copies made under the lock, so no caller keeps a
 * reference into the shared state. The two stored paths are filled in on first use and then kept,
 * while the cache and streaming folders are derived from them on each call. The mutex is not
 * recursive: code that holds it must not call another locking accessor.
 */
#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/url_scheme.h"

// POSIX leaves this declaration to the program; it gives the opener this process's environment.
extern char** environ;

namespace engine {

namespace {

// The initialisers are the values Reset goes back to; an empty path means not resolved yet.
struct State {
  int targetFrameRate = -1;
  int sleepTimeout = 0;
  std::string companyName = "Studio";
  std::string productName = "ShopGame";
  std::string identifier = "com.studio.shopgame";
  std::string version = "1.0";
  std::filesystem::path persistentDataPath;
  std::filesystem::path contentPath;
  bool batchMode = false;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::vector<std::string> openedUrls;
  bool systemUrlOpener = false;
  bool quitRequested = false;
};

std::mutex mutex;
// Built on the first call, whichever accessor makes it. Callers hold the mutex for as long as they
// use the reference.
State& state() {
  static State s;
  return s;
}

// Takes the State from a caller that already holds the lock, since calling companyName() here
// would deadlock. An empty variable counts as unset: with no XDG_DATA_HOME, HOME=/home/u and the
// start identity, the result is /home/u/.local/share/Studio/ShopGame.
std::filesystem::path DefaultDataPath(const State& s) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                               : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                              : std::filesystem::temp_directory_path();
  return base / s.companyName / s.productName;
}

bool OpenableBySystem(const std::string& url) {
  return IsWebUrl(url) || UrlHasScheme(url, "market");
}

// Hands the URL to the desktop opener as one argument of an exec, never through a shell. A
// thread of its own waits for the opener to end, so no finished opener lingers as a zombie.
void LaunchSystemOpener(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Reports failure through its return value, not errno, and looks the program up in PATH.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("Could not start the system URL opener for " + url);
    return;
  }
  // The pid is captured by value because the detached thread outlives this call.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

int Application::targetFrameRate() {
  std::lock_guard lock(mutex);
  return state().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  std::lock_guard lock(mutex);
  state().targetFrameRate = fps;
}
int Application::sleepTimeout() {
  std::lock_guard lock(mutex);
  return state().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
  std::lock_guard lock(mutex);
  state().sleepTimeout = timeout;
}

std::string Application::productName() {
  std::lock_guard lock(mutex);
  return state().productName;
}
std::string Application::companyName() {
  std::lock_guard lock(mutex);
  return state().companyName;
}
std::string Application::identifier() {
  std::lock_guard lock(mutex);
  return state().identifier;
}
std::string Application::version() {
  std::lock_guard lock(mutex);
  return state().version;
}
// Changes all four names under one lock. A data path that was already resolved keeps the old
// names, as it is derived only while empty.
void Application::SetIdentity(std::string companyName, std::string productName, std::string identifier,
                              std::string version) {
  std::lock_guard lock(mutex);
  State& s = state();
  s.companyName = std::move(companyName);
  s.productName = std::move(productName);
  s.identifier = std::move(identifier);
  s.version = std::move(version);
}

std::filesystem::path Application::persistentDataPath() {
  std::lock_guard lock(mutex);
  State& s = state();
  if (s.persistentDataPath.empty()) s.persistentDataPath = DefaultDataPath(s);
  return s.persistentDataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
  std::lock_guard lock(mutex);
  state().persistentDataPath = std::move(path);
}
// Takes no lock here, because persistentDataPath() does.
std::filesystem::path Application::temporaryCachePath() { return persistentDataPath() / "cache"; }
std::filesystem::path Application::streamingAssetsPath() { return contentPath() / "StreamingAssets"; }

std::filesystem::path Application::contentPath() {
  std::lock_guard lock(mutex);
  State& s = state();
  // The environment is read only while the path is empty, so a later change of the variable has no
  // effect until the path is cleared.
  if (s.contentPath.empty()) {
    const char* env = std::getenv("SHOP_CONTENT_DIR");
    s.contentPath = env && *env ? std::filesystem::path(env) : std::filesystem::path(SHOP_DEFAULT_CONTENT_DIR);
  }
  return s.contentPath;
}
void Application::SetContentPath(std::filesystem::path path) {
  std::lock_guard lock(mutex);
  state().contentPath = std::move(path);
}

bool Application::isBatchMode() {
  std::lock_guard lock(mutex);
  return state().batchMode;
}
void Application::SetBatchMode(bool batch) {
  std::lock_guard lock(mutex);
  state().batchMode = batch;
}
RuntimePlatform Application::platform() {
  std::lock_guard lock(mutex);
  return state().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
  std::lock_guard lock(mutex);
  state().platform = platform;
}

void Application::OpenURL(const std::string& url) {
  // Decided under the lock but acted on after it, so starting a process does not hold up other
  // threads.
  bool launch = false;
  {
    std::lock_guard lock(mutex);
    state().openedUrls.push_back(url);
    launch = state().systemUrlOpener && OpenableBySystem(url);
  }
  if (launch) LaunchSystemOpener(url);
}
std::vector<std::string> Application::openedUrls() {
  std::lock_guard lock(mutex);
  return state().openedUrls;
}
void Application::ClearOpenedUrls() {
  std::lock_guard lock(mutex);
  state().openedUrls.clear();
}
void Application::EnableSystemUrlOpener(bool enable) {
  std::lock_guard lock(mutex);
  state().systemUrlOpener = enable;
}

void Application::Quit() {
  std::lock_guard lock(mutex);
  state().quitRequested = true;
}
bool Application::quitRequested() {
  std::lock_guard lock(mutex);
  return state().quitRequested;
}

void Application::Reset() {
  std::lock_guard lock(mutex);
  // Also drops the recorded URLs and both paths, so the next path call reads the environment
  // again.
  state() = State{};
}

}  // namespace engine
