/*
 * At start the hub receives two callbacks, one that copies the game's Firebase rows of the tuning
 * table into the defaults and one that only logs; with no hub, the hand-over and the log lines are
 * skipped without an error.
 */
#include "sdk/remote/SetFirebaseDefaults.h"

#include "sdk/remote/TuningValues.h"
#include "sdk/hub/Zentrova.h"

namespace {
void SdkLog(const std::string& msg) {
  if (Zentrova* hub = Zentrova::Instance()) hub->log(msg);
}
}  // namespace

void SetFirebaseDefaults::Start() {
  if (Zentrova* hub = Zentrova::Instance()) hub->setFirebaseRemoteFuntionsForGameLogic(customRemote, fetchRemoteValues);
}

void SetFirebaseDefaults::customRemote(RemoteDefaults& defaults) {
  SdkLog("customRemote");
  AddGameDefaults(defaults);
  SdkLog("customRemote End");
}

void SetFirebaseDefaults::AddGameDefaults(RemoteDefaults& defaults) {
  for (const TuningValue& value : TuningValues::kAll)
    if (value.service == TuningService::Firebase && value.reader == TuningReader::Game)
      defaults.Add(value.key, TuningValues::Typed(value));
}

void SetFirebaseDefaults::fetchRemoteValues() { SdkLog("fetchRemoteValues"); }
