/*
 * Turns trace events into screenshot names. Hear stores the newest name as pending and restarts
 * the count; Due, called once per frame, advances the count while the view holds still and hands
 * the name out once. An ad overlay in front holds the count at zero.
 */
#include "frontend/ScreenCapture.h"

#include <cctype>
#include <filesystem>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/UiQuery.h"

namespace {
std::string Lower(std::string s) {
  // The cast matters: `tolower` is undefined for negative char values.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

void ScreenCapture::Hear(const Trace::Fields& line) {
  const auto kind = line.find("kind");
  if (kind == line.end() || (*kind != "scene" && *kind != "screen")) return;
  const auto name = line.find("name");
  if (name == line.end() || !name->is_string()) return;
  std::string screen = Lower(name->get<std::string>());
  settled_ = 0;
  pendingIsScreen_ = *kind == "screen";
  // A name already taken leaves nothing pending, and also drops an earlier screen that was still
  // waiting.
  pending_ = taken_.count(screen) ? "" : std::move(screen);
}

bool ScreenCapture::WordButtonsShown() {
  for (const UiQuery::ButtonInfo& info : UiQuery::ClickableButtons()) {
    const Object* o = info.button->GetObject();
    if (o->Name().rfind("Word", 0) != 0) continue;
    // The words sit in the HUD's decision panel, some moved into its slots.
    for (const Object* up = o->Parent(); up; up = up->Parent())
      if (up->Name() == "Decision") return true;
  }
  return false;
}

bool ScreenCapture::AdInFront() {
  const std::vector<Canvas*> canvases = UiQuery::CanvasesFrontToBack();
  return !canvases.empty() && canvases.front()->GetObject()->Name() == "AdOverlay";
}

std::string ScreenCapture::Due() {
  if (pending_.empty()) return "";
  if (AdInFront()) {
    settled_ = 0;
    return "";
  }
  if (pendingIsScreen_) {
    // What can be pressed: it stops changing once the screen's buttons have come in.
    std::vector<const Button*> pressable;
    for (const UiQuery::ButtonInfo& info : UiQuery::ClickableButtons()) pressable.push_back(info.button);
    const bool ready = !pressable.empty() && (pending_ != "match" || WordButtonsShown());
    // Any change in the buttons or their order restarts the count. The frame that brings the
    // change counts as 1, so with a limit of 3 the name is returned on the second unchanged frame
    // after it.
    if (!ready || pressable != pressable_) settled_ = 0;
    pressable_ = std::move(pressable);
    if (!ready) return "";
  }
  if (++settled_ < (pendingIsScreen_ ? kScreenSettleFrames : kSceneSettleFrames)) return "";
  std::string name = std::move(pending_);
  pending_.clear();
  pressable_.clear();
  // Marked as taken when handed out, before the caller has saved anything.
  taken_.insert(name);
  return name;
}

std::string ScreenCapture::PathFor(const std::string& name) const {
  return (std::filesystem::path(dir_) / (name + ".png")).string();
}
