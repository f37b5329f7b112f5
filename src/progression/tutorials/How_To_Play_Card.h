#pragma once
// How_To_Play_Card: the rules in three lines and a picture of the chant. It opens by itself the
// first time the gameplay scene runs (until the player has closed it once: the save-data flag
// "GuideTutorial"), in front of the menu or of a first match that starts by itself, and from the
// main menu's "How to play" button. While it is open game time stands still (time scale 0), so
// a match behind it waits at its countdown. One per gameplay scene.
#include "platform/Component.h"

class GameSetting;
class Object;

class How_To_Play_Card : public Component {
public:
  GameSetting* _GameSetting = nullptr;
  Object* _Card = nullptr;

  bool IsOpen() const;
  // Bound to the menu's "How to play" button.
  void Open();
  // Bound to the card's button: stores that the rules have been seen.
  void Close();

protected:
  void Start() override;
  // Time runs again should the scene go while the card is open.
  void OnDisable() override;
};
