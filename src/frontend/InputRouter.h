#pragma once
// InputRouter: turns the player's pointer and keys into presses of the buttons the UI model
// shows, the same presses a bot makes. A pointer press goes to UiQuery::Press. Keys:
// Left/Right or 1/2 press the left/right of the two shown word buttons ("Word<n>"), Space or
// Enter the single centre word, H the hint, Esc the frontmost Close/Back/Cancel/Resume-like
// button or, when there is none, the match's pause button; M mutes (master volume 0) and
// unmutes, a choice kept where the router's MuteMemory says and applied when it is made; F1 opens and
// closes the SDK screen. Only buttons that are shown, interactable and
// not covered are pressed: a key that names a greyed-out word (a guided tutorial turn) does
// nothing, as a click on it would. Fed by FrontEnd from SDL events;
// tests call it directly.
#include <SDL.h>

#include <functional>

#include "platform/Math.h"

class Button;

class InputRouter {
public:
  // Where the player's mute choice lives between launches (the game's save data): `muted` is
  // asked once as the router is made, `remember` told at each toggle. Either may be empty: the
  // choice then starts unmuted or lasts the router's life only.
  struct MuteMemory {
    std::function<bool()> muted;
    std::function<void(bool muted)> remember;
  };

  // Mutes the sound when the player left it muted.
  explicit InputRouter(MuteMemory memory = {});

  // `screenPoint` in screen pixels, origin bottom-left. Returns whether a button ran.
  bool Press(Vec2 screenPoint);
  // Returns whether the key did something.
  bool Key(SDL_Keycode key);

  bool PressWord(int side);  // 0 left, 1 right
  bool PressCentreWord();
  bool PressHint();
  bool PressBack();
  void ToggleMute();
  // False when the run has no SDK screen.
  bool ToggleSdkScreen();

private:
  static bool ClickIfOffered(Button* button);
  MuteMemory memory_;
  float unmutedVolume_ = 1;
};
