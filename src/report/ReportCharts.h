#pragma once
// ReportCharts: turns the sessions of every variant into the page's charts: one session's
// timeline, the ad funnel, fill rate and revenue per format and network, interruptions per
// minute, rewarded opt-ins by placement, revenue per session, the level reached and, with more
// than one variant, revenue against interstitials per minute. Figures of a variant are summed
// over its sessions, in session order, so the page is the same however the sessions were run.
#include <vector>

#include "report/ReportChart.h"
#include "report/ReportVariant.h"

class ReportCharts {
public:
  static std::vector<ReportChart> Build(const std::vector<ReportVariant>& variants);

private:
  explicit ReportCharts(const std::vector<ReportVariant>& variants);

  ReportChart Timeline() const;
  ReportChart AdFunnel(const nlohmann::ordered_json& rows) const;
  ReportChart FillRate(const nlohmann::ordered_json& rows) const;
  ReportChart RevenueByFormat(const nlohmann::ordered_json& rows) const;
  ReportChart Interruptions(const nlohmann::ordered_json& sessions) const;
  ReportChart RewardedOptIns() const;
  ReportChart RevenuePerSession(const nlohmann::ordered_json& sessions) const;
  ReportChart LevelReached() const;
  ReportChart TradeOff() const;

  nlohmann::ordered_json AdRows() const;
  nlohmann::ordered_json SessionRows() const;
  // Bars of one figure per category, side by side per variant when there are several.
  nlohmann::ordered_json GroupedBars(const std::string& category, const std::string& figure,
                                     const std::string& format) const;
  // One box and one dot per session for each variant.
  nlohmann::ordered_json Distribution(const std::string& figure, const std::string& format) const;
  // The variants in their order, with the same colour in every chart, present in its data or not.
  nlohmann::ordered_json VariantEncoding() const;
  nlohmann::ordered_json FacetByVariant(nlohmann::ordered_json spec) const;

  const std::vector<ReportVariant>& variants_;
  bool several_;
};
