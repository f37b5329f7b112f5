#pragma once
// SdkScreen: the developer's screen for watching and driving the SDK. A column of buttons calls
// the hub's facade (banners, medium rectangle, interstitial, rewarded formats, ads removal, a
// test event, review, update check, privacy options) and a text panel shows the SDK's live state:
// start-up, consent, the remote values with where each came from, pacing and app-open pause time left,
// each format's network and readiness, load retries, the session number and the latest
// analytics events. Created hidden beside the hub by the splash scene; the window's F1 and
// tests call Toggle.
//
// The component sits on an always-active root so that its frame update can time the retries
// and the app-open pause it sees start; the canvas below it is what opens and closes. While
// open, the text is rebuilt every kRefreshSeconds of real time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Template.h"

class Object;
class RunContext;
class Text;

class SdkScreen : public Component {
public:
  static constexpr const char* kName = "SdkScreen";
  static constexpr const char* kPlacement = "SdkScreen";
  static constexpr const char* kTestEvent = "SdkScreen_Test";
  static constexpr double kRefreshSeconds = 0.25;
  static constexpr std::size_t kRecentEventCount = 8;

  // The latest `count` analytics events, oldest first, one line each. The SDK does not keep a
  // record of its events; the program that owns the event record hands this in.
  using RecentEvents = std::function<std::vector<std::string>(std::size_t count)>;

  // Reference pixels: where the two text columns start, and the band along the bottom edge
  // left free for a banner ad.
  static constexpr float kStateColumnX = 580;
  static constexpr float kValuesColumnX = 1260;
  static constexpr float kBannerBand = 170;

  Object* panel = nullptr;  // the canvas that opens and closes
  Text* state = nullptr;   // the SDK's state, formats, retries and latest events
  Text* values = nullptr;  // the remote values with their sources
  RecentEvents recentEvents;

  ~SdkScreen() override;

  // The run's screen: the one woken last and still alive, or nullptr.
  static SdkScreen* Instance();

  // Opens (writing a "screen" trace line and showing the state at once) or closes the screen.
  void Toggle();
  bool IsOpen() const;
  // The state as the panel shows it, built now: the status column, then the values column.
  std::string StateText() const;

  // A "SdkScreen" root holding the component, with the hidden canvas "Panel" below it:
  // "Panel/Buttons/<name>" for each facade button, "Panel/State" and "Panel/Values" for the
  // two columns of text.
  static Template Prefab(RecentEvents recentEvents = {});

protected:
  void Awake() override;
  void Update() override;

private:
  // A retry the screen saw being scheduled: the attempt number and when the load is due.
  struct RetryWatch {
    std::int32_t attempt = 0;
    double dueAt = 0;  // game seconds
  };

  void Refresh();
  std::string StatusText() const;
  std::string ValuesText() const;
  void WatchRetry(RetryWatch& watch, std::int32_t attempt, double delay);
  std::string RetryLine(const char* format, const Component* manager, const char* invokeName,
                        const RetryWatch& watch) const;

  double sinceRefresh_ = 0;
  RetryWatch interRetry_, rewardedRetry_, rvInterRetry_;
  RoutineHandle seenPause_;
  double pauseStartedAt_ = 0;  // game seconds
  RunContext* run_ = nullptr;  // set when it wakes: the run whose screen it is
};
