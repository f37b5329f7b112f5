#pragma once
// Scene management: scenes are registered by name as builder functions; loading replaces the
// active scene. A load requested during a frame happens at the end of that frame; outside a
// frame it happens at once. Listeners hear of every loaded scene after its components are awake
// and before any of them starts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"

// Progress of an asynchronous load.
struct AsyncOperation {
  float progress = 0;   // rises to 0.9 while loading, 1 once done
  bool isDone = false;
  bool allowSceneActivation = true;  // while false the load holds at 0.9
};

class SceneManager {
public:
  using Builder = std::function<void()>;
  using Listener = std::function<void(const std::string& sceneName)>;

  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  static void LoadScene(const std::string& name);
  // Loads over a few frames; `progress` rises each frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::string ActiveSceneName();

  // `listener` hears of every scene loaded while the returned connection is kept.
  static Connection AddSceneLoaded(Listener listener);
};
