#pragma once
// SetFirebaseDefaults: the game's side of the Firebase Remote Config integration. When it first
// runs it hands the hub the game's two callbacks: one adds the game's default values to the
// defaults table, one runs once the remote values have been applied. It must run before the
// analytics service's dependency check completes for the defaults to be registered.
#include "platform/Component.h"
#include "platform/Firebase.h"

class SetFirebaseDefaults : public Component {
public:
  static void customRemote(RemoteDefaults& defaults);
  // The game's Firebase keys of TuningValues with their defaults, which customRemote adds
  // (callable outside a run).
  static void AddGameDefaults(RemoteDefaults& defaults);
  static void fetchRemoteValues();

protected:
  void Start() override;
};
