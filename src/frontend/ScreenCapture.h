#pragma once
// ScreenCapture: the window's screenshot hook. It hears the trace's `scene` and `screen` events
// (the loader scene, the menu, the selection, the match, the outcome screens, the dialogs) and,
// once the new screen has settled, says it is time to save it as `<dir>/<name>.png`, the name in
// lower case ("loader.png", "win.png"), once per name. A scene has settled a few frames after
// its event. A screen has settled once something on it can be pressed (an overlay such as the
// ad-loading one may cover it for a while) and the buttons that can be pressed have stayed the
// same for a few frames (they come in one after another); the match also waits for its word
// buttons, so its picture shows them. A screen replaced before it settled is not saved. FrontEnd hands it the trace lines and asks
// Due() after drawing each frame.
#include <set>
#include <string>
#include <vector>

#include "platform/Trace.h"

class Button;

class ScreenCapture {
public:
  // Frames a scene or a screen must stay the same before the picture is taken: a screen's
  // buttons can be pressed, so its wait is short enough that a bot (0.3 s reaction) has not
  // pressed anything yet.
  static constexpr int kSceneSettleFrames = 6;
  static constexpr int kScreenSettleFrames = 3;

  explicit ScreenCapture(std::string dir) : dir_(std::move(dir)) {}

  void Hear(const Trace::Fields& line);
  // Called once per drawn frame: the name of the screen to save now ("win"), or "" for none.
  std::string Due();
  std::string PathFor(const std::string& name) const;
  // The screen the last event named, in lower case, until it is saved.
  const std::string& Pending() const { return pending_; }

  // Whether the match's word buttons can be pressed (the bot's way of seeing them).
  static bool WordButtonsShown();
  static bool AdInFront();

private:
  std::string dir_;
  std::string pending_;
  bool pendingIsScreen_ = false;  // a `screen` event, not a `scene` one
  int settled_ = 0;
  std::vector<const Button*> pressable_;  // last frame's, while a screen is pending
  std::set<std::string> taken_;
};
