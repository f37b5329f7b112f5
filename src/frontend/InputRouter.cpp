/*
 * Key maps each handled key to one press helper, and the button helpers end in a Click on a button
 * that UiQuery reports at that moment. No list of buttons is kept between calls, so each press
 * judges the screen as it stands. Word keys go by how many word buttons are shown and where they
 * sit, the hint and pause buttons by path, and the back key by name. The mute code works apart
 * from the buttons, on AudioListener's volume and unmutedVolume_.
 */
#include "frontend/InputRouter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AudioListener.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/UiPaths.h"
#include "platform/UiQuery.h"
#include "sdk/hub/SdkScreen.h"

namespace {
// A control on the HUD's panel.
std::string HudPath(const char* control) {
  return UiPaths::Path({UiPaths::MatchHud::kScreen, UiPaths::MatchHud::kPanel, control});
}

// A digit must follow the prefix. The size test comes first so that reading the character after
// the prefix stays in range.
bool IsWordButton(const Button& b) {
  const std::string& n = b.GetObject()->Name();
  const std::string_view prefix = UiPaths::MatchHud::kWordPrefix;
  return n.size() > prefix.size() && n.rfind(prefix, 0) == 0 &&
         std::isdigit(static_cast<unsigned char>(n[prefix.size()]));
}

// The word buttons on screen, left to right, pressable or not: a key names a button by its place
// among the shown ones, and pressing one that is not interactable does nothing, as a click.
std::vector<UiQuery::ButtonInfo> OfferedWords() {
  std::vector<UiQuery::ButtonInfo> words;
  for (const auto& info : UiQuery::ShownButtons())
    if (IsWordButton(*info.button)) words.push_back(info);
  std::sort(words.begin(), words.end(),
            [](const auto& a, const auto& b) { return a.screenRect.Center().x < b.screenRect.Center().x; });
  return words;
}

// Compares in lower case. "no" and "nothanks" must match whole, so "Notes" is not a back button,
// while the listed words match as prefixes, so "CloseShop" is.
bool IsBackName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "no" || name == "nothanks") return true;
  for (const char* prefix : {"close", "back", "cancel", "skip", "later", "resume"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}
}  // namespace

bool InputRouter::Press(Vec2 screenPoint) { return UiQuery::Press(screenPoint); }

// Looks the button up by identity in the clickable list, so one that exists but is not listed
// there is left alone.
bool InputRouter::ClickIfOffered(Button* button) {
  if (!button) return false;
  for (const auto& info : UiQuery::ClickableButtons())
    if (info.button == button) return button->Click();
  return false;
}

// Needs exactly two shown words, since with one or three left and right would be ambiguous. A
// greyed-out word still counts towards the two.
bool InputRouter::PressWord(int side) {
  auto words = OfferedWords();
  if (words.size() != 2) return false;
  Button* word = words[side == 0 ? 0 : 1].button;
  return word->Interactable() && word->Click();
}

bool InputRouter::PressCentreWord() {
  auto words = OfferedWords();
  if (words.size() != 1) return false;
  return words.front().button->Interactable() && words.front().button->Click();
}

bool InputRouter::PressHint() { return ClickIfOffered(UiQuery::FindButton(HudPath(UiPaths::MatchHud::kHint))); }

// The first match in the list's order wins.
bool InputRouter::PressBack() {
  for (const auto& info : UiQuery::ClickableButtons())
    if (IsBackName(info.button->GetObject()->Name())) return info.button->Click();
  // Nothing to go back from: in a match, Esc pauses it.
  return ClickIfOffered(UiQuery::FindButton(HudPath(UiPaths::MatchHud::kPause)));
}

// unmutedVolume_ stays 1 here, so the first unmute after a muted start goes to full volume.
InputRouter::InputRouter(MuteMemory memory) : memory_(std::move(memory)) {
  if (memory_.muted && memory_.muted()) AudioListener::SetVolume(0);
}

// The live volume decides the direction. From 0.6, the first toggle stores 0.6 and sets 0, and the
// next one restores 0.6.
void InputRouter::ToggleMute() {
  const bool mute = AudioListener::Volume() > 0;
  if (mute) {
    unmutedVolume_ = AudioListener::Volume();
    AudioListener::SetVolume(0);
  } else {
    AudioListener::SetVolume(unmutedVolume_ > 0 ? unmutedVolume_ : 1);
  }
  if (memory_.remember) memory_.remember(mute);
}

bool InputRouter::ToggleSdkScreen() {
  SdkScreen* screen = SdkScreen::Instance();
  if (!screen) return false;
  screen->Toggle();
  return true;
}

bool InputRouter::Key(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: case SDLK_1: case SDLK_KP_1: return PressWord(0);
    case SDLK_RIGHT: case SDLK_2: case SDLK_KP_2: return PressWord(1);
    case SDLK_SPACE: case SDLK_RETURN: case SDLK_KP_ENTER: return PressCentreWord();
    case SDLK_h: return PressHint();
    case SDLK_ESCAPE: return PressBack();
    case SDLK_m: ToggleMute(); return true;
    case SDLK_F1: return ToggleSdkScreen();
    default: return false;
  }
}
