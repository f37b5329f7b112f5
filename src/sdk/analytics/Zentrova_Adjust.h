#pragma once
// Zentrova_Adjust: the SDK's Adjust tracker. The ad managers report revenue to it beside
// AppsFlyer; in this version every operation does nothing.
#include "platform/Analytics.h"
#include "platform/Component.h"

class RunContext;

class Zentrova_Adjust : public Component {
public:
  Zentrova_Adjust();
  ~Zentrova_Adjust() override;

  // The registered tracker (the one in the first scene), else a plain instance registered for
  // the run.
  static Zentrova_Adjust& Instance();

  void trackInAppPurchase(const InAppProduct&) {}
  void trackMaxRevenue(const MaxAdInfo&) {}
  void trackAdmobRevenue(const AdValue&) {}

protected:
  void Awake() override;

private:
  RunContext* run_;  // the run this tracker was made in
};
