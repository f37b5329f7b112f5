#pragma once
// Character_Sound_Handler: the chant voice of one seat. The round engine hands it each turn of
// its seat (Speak); it draws a computer character's failure, says the word (clip, pose, speech
// bubble, a `speech` trace line) and watches every frame for the end of the line. A right line
// calls the engine back; a wrong one makes the others point and then removes the seat (computer)
// or raises the lost match (player). Lives next to its seat's Character_Info.
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"

class AudioSource;
class Character_Info;
class GameSetting;

class Character_Sound_Handler : public Component {
public:
  using AfterComplete = std::function<void(float)>;

  Character_Info* _CharacterInfo = nullptr;
  AudioSource* _AudioSource = nullptr;
  bool CheckSound = false;  // a turn's line is playing and its end is not yet handled
  AfterComplete _AfterCompleteFunc;
  float _AfterCompleteTime = 0;
  GameSetting* _GameSetting = nullptr;
  bool fail = false;
  bool secondTime = false;  // spoken since the last reset: only then can a computer fail
  int _OriginalChakpakCount = 0;  // the word index that was due at the last turn
  int _SubChapakCount = 0;        // the count at the last turn
  RoutineHandle _Cor;
  RoutineHandle OutVoiceCor;

  // One turn: `OriginalChakpakCount` is the word the speaker chose, `ChakpakCount` the word due,
  // `SubChapakCount` the count. Runs at once (the score is raised before the line starts);
  // `AfterCompleteFunc(AfterCompleteTime)` runs when a right line has been heard.
  void Speak(int OriginalChakpakCount, int ChakpakCount, int SubChapakCount,
             AfterComplete AfterCompleteFunc, float AfterCompleteTime);
  // Chapak_Follow.ResetPlayers: accuracy back to its start value, next turn free of the draw.
  void ResetMe();
  // Chapak_Follow.Revive: the failure is forgiven, the seat stands idle.
  void Revive();
  // Raises Chapak_Follow.RemoveCharacter for this seat after `time` seconds.
  void PlayFunc(float time);
  // Plays a random exclamation after `time` seconds (nothing without exclamations).
  void PlayOutVoice(float time);
  void StopCor();
  void StopOutVoice();

  // The speech bubble text of word `w` (0 Machli with the count, 1 Pani Mai Gai, 2 Chapak).
  static std::string WordText(int w, int count);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void Say(int w, int count);
  void TraceSpeech(int w, int due, int count, const std::string& text) const;
  Routine RemoveAfter(float time);
  Routine OutVoiceAfter(float time);
};
