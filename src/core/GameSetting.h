#pragma once
// GameSetting: the one shared record of game state, a data asset with the run's lifetime (the
// run's GameData holds it) that every component of the gameplay scene holds a reference to. Its
// values survive scene loads (not restarts). GamePlayManager resets it each time the gameplay scene loads; the two request flags
// carry a decision across that reload.
#include <optional>

class GameKeys_Asset;
class Sound_Asset;

class GameSetting {
public:
  // State of the current round. Stored as a 32-bit int.
  enum class Mode_ : int {
    GamePlay = 0,  // turns are being played; the only mode in which a turn may start
    Busy = 1,      // the round is decided, its outcome screen not yet claimed
    Win = 2,       // the win outcome owns the screen
    Fail = 3,      // the fail outcome owns the screen
  };

  Mode_ Mode = Mode_::GamePlay;
  GameKeys_Asset* _GameKeys = nullptr;
  Sound_Asset* _SounData = nullptr;
  bool IsMultiplayer = false;
  int TotalCountLimit = 0;  // phases the current single-player level lasts
  bool PlayDirectLevelMode = false;
  bool OpenCharacterSelectionWithMultiplayer = false;
  // The order the main menu's mode buttons took when first placed in this run (true: the level
  // mode first); kept for the run, so the buttons do not swap as the remote mode switch lands.
  std::optional<bool> MenuLevelModeFirst;

  // Round limit 0, single player, mode GamePlay, then the save-data version rule. The two request
  // flags and the menu's order are left as they are.
  void ResetGame();
  void SetMode(Mode_ _mode) { Mode = _mode; }
  bool IsGamePlayMode() const { return Mode == Mode_::GamePlay; }
  bool IsDecision() const { return Mode == Mode_::Win || Mode == Mode_::Fail; }
};
