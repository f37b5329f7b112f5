#pragma once
// Zentrova_ByteBrew: the SDK's ByteBrew tracker. Holds no state. Its initialisation is started
// at the end of the remote-configuration step (or when the analytics service cannot start) and
// also schedules the fetch of ByteBrew's remote values; every event operation is dropped
// silently until ByteBrew reports that its initialisation has finished.
// Called by FirebaseManager (custom events), the ad managers (ad events) and the game.
#include <string>

#include "platform/Analytics.h"
#include "platform/Component.h"

class RunContext;

class Zentrova_ByteBrew : public Component {
public:
  Zentrova_ByteBrew();
  ~Zentrova_ByteBrew() override;

  // The registered tracker (the one in the first scene), else a plain instance registered for
  // the run.
  static Zentrova_ByteBrew& Instance();

  void initByteBrew();
  void logSimpleEvent(const std::string& eventname);
  void logParametierizedEvent(const std::string& eventname, const std::string& paramName, const std::string& value);
  void trackInAppPurchase(const InAppProduct& currentProduct);
  void trackBannerAd(const std::string& adLocation, const std::string& AdID, const std::string& adProvider);
  void trackInterAd(const std::string& adLocation, const std::string& AdID, const std::string& adProvider);
  void trackRVAd(const std::string& adLocation, const std::string& AdID, const std::string& adProvider);
  void trackOpenAd(const std::string& AdID, const std::string& adProvider);
  void levelStarted(const std::string& mode, int levelNo);
  void levelCompleted(const std::string& mode, int levelNo);
  void levelFailed(const std::string& mode, int levelNo);

protected:
  void Awake() override;

private:
  RunContext* run_;  // the run this tracker was made in
};
