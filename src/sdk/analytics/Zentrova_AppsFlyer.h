#pragma once
// Zentrova_AppsFlyer: the SDK's AppsFlyer tracker, a component expected in the first scene
// (it registers itself there and survives scene changes). The end of the remote-configuration
// step starts it (initAppsFlyer); the ad managers then report revenue through it. Without the
// component in the scene, Instance() gives a plain instance whose operations only log.
#include <map>
#include <string>

#include "platform/Analytics.h"
#include "platform/AppsFlyer.h"
#include "platform/Component.h"
#include "platform/Connection.h"

class RunContext;

class Zentrova_AppsFlyer : public Component, public AppsFlyerConversionReceiver {
public:
  bool AppsFlyerInit_Sent = false;
  std::string AppsFlyerDevKey;
  std::string ItunesID;
  bool ObjAddedToScene = false;
  bool callbackNotSet = false;

  Zentrova_AppsFlyer();
  ~Zentrova_AppsFlyer() override;

  // The registered tracker, or a plain instance (ObjAddedToScene false) registered for the run.
  static Zentrova_AppsFlyer& Instance();

  void initAppsFlyer(bool firebaseAvailable);
  void trackMaxRevenue(const MaxAdInfo& impressionData);
  void trackAdmobRevenue(const AdValue& adValue);
  void startObservingTransactions();
  void stopObservingTransactions();
  void AppsFlyerOnRequestResponse(int statusCode);
  void OnTokenReceived(const std::string& token);

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  // The conversion data of the last success callback, as key → text.
  const std::map<std::string, std::string>& ConversionData() const { return conversionData_; }

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void log(const std::string& msg);
  bool CanTrack();

  std::map<std::string, std::string> conversionData_;
  RunContext* run_;  // the run this tracker was made in
  Connection requestResponse_;  // AppsFlyer's request responses, from Start
  Connection tokenReceived_;    // Firebase's messaging token, from initAppsFlyer
};
