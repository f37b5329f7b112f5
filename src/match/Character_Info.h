#pragma once
// Character_Info: one seat of the table. Holds whose character sits there and how accurate it
// is, and turns the round engine's requests into what is seen: the turn arrow, the outline, the
// body pose, the name tag that doubles as the speech bubble, and the blast that removes it.
// Seated by the level and match-making code (Initialize); driven by Chapak_Follow_Manager and
// by its own Character_Sound_Handler.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Animator;
class Camera;
class Character_Asset;
class Character_Sound_Handler;
class Figure;
class GameSetting;
class NameTag;
class Object;
class Outline;
class ParticleSystem;
class Text;

class Character_Info : public Component {
public:
  Animator* _Animator = nullptr;
  bool _Player = false;
  Character_Asset* _CharacterData = nullptr;
  std::vector<Outline*> _Outlines;
  float _Accuracy = 0.5f;
  Character_Sound_Handler* _Character_Sound_Handler = nullptr;
  Object* ArowPosition = nullptr;
  Object* _TextParent = nullptr;
  Text* _Text = nullptr;
  Figure* _Figure = nullptr;    // how the window draws the seat: its character, pose and glow
  NameTag* _NameTag = nullptr;  // on _Text's object: whether the tag shows a message
  GameSetting* _GameSetting = nullptr;
  Camera* cam = nullptr;
  Vec3 rot_{-90, 0, 0};
  Vec3 blastposition{0, 0.3f, 0};
  RoutineHandle WriteDialogueCor;

  // Seats the character: resets its right-word count, sets its accuracy (1.0 outside online
  // matches), shows its name and takes the scene camera from the bus.
  void Initialize(bool Player, Character_Asset* CharacterData, float Accuracy);

  bool IsPlayer() const { return _Player; }
  Character_Asset* Get_CharacterData() const { return _CharacterData; }
  void Set_Accuracy(float val) { _Accuracy = val; }
  float Get_Accuracy() const { return _Accuracy; }
  // Online matches only: 0.05 less, never below 0.5.
  void ReduceAccuracy();

  void EnableDisableOutline(bool value);
  // Places `obj` at the arrow anchor, then detaches it so it stays there with rotation rot_.
  void SetArrow(Object* obj);
  // Plays `blast` where this character sits and switches the character off for good.
  void SetBlast(ParticleSystem* blast);

  void PlayIdleAnimation();
  void PlayStage1Animation();
  void PlayStage2Animation();
  void PlayStage3Animation();
  // Points at a character who failed and shouts after a random 0.1..1 s.
  void PlayPointAnimation();

  // Shows `message` in the name tag; the name comes back 1 s after the latest message.
  void WriteDialogue(const std::string& message);
  // The player's turn has come after this seat's word: the word shows on the tag again and
  // stays until the player has chosen (Chapak_Follow.Decision), when the name comes back.
  void KeepDialogue();
  // The name the tag shows when no word is on it: "You" for the player's character.
  // Shows the seat's name on its tag again, after the name has been given (the online join list).
  void RefreshNameTag();
  std::string ShownName() const;

protected:
  void OnEnable() override;
  void Update() override;

private:
  void SetMode(int mode);
  // Shows `text` on the tag: a message (a speech bubble) or the seat's name.
  void ShowOnTag(const std::string& text, bool message);
  Routine RestoreName();
  void PlayerChose(int index);

  std::string lastDialogue_;  // the latest word written on the tag
  bool keepingDialogue_ = false;
};
