#include "report/ComparisonCharts.h"

#include <map>

#include <fmt/format.h>

#include "report/ChartSpec.h"
#include "report/SessionFigures.h"
#include "report/Spread.h"

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kSpansZero = "no difference shown: the interval spans zero";
// Every seed's figure is the baseline's: the value changes nothing these sessions reach.
constexpr const char* kNoneAtAll = "no difference: the same in every session";

const ReportVariant* BaselineOf(const std::vector<ReportVariant>& variants) {
  for (const ReportVariant& variant : variants)
    if (variant.baseline) return &variant;
  return nullptr;
}

// The sessions of `variant` and `baseline` pair up by seed.
bool Paired(const ReportVariant& variant, const ReportVariant& baseline) {
  if (variant.sessions.size() != baseline.sessions.size()) return false;
  for (std::size_t i = 0; i < variant.sessions.size(); ++i)
    if (variant.sessions[i].seed != baseline.sessions[i].seed) return false;
  return true;
}

std::string Verdict(const Spread& difference) {
  if (!difference.HasInterval()) return "one session: no interval";
  if (difference.low == 0 && difference.high == 0) return kNoneAtAll;
  if (difference.SpansZero()) return kSpansZero;
  return difference.mean > 0 ? "higher than the baseline" : "lower than the baseline";
}

// A difference as the findings say it: rounded as the tables round it, three significant digits.
std::string Signed(double value, int digits) {
  const double rounded = ChartSpec::Round(value, digits);
  return fmt::format("{:+.3g}", rounded == 0 ? 0.0 : rounded);  // never "-0"
}

ReportChart SpreadTable(const std::vector<ReportVariant>& variants) {
  ReportChart chart;
  chart.id = "spread";
  chart.title = "Per-session figures: mean and 95 % interval";
  chart.question = std::string("Each figure of one session, over the variant's sessions: n, the mean and its 95 % "
                               "interval. ") + ComparisonCharts::Method();
  chart.columns = {"figure", "variant", "sessions", "mean", "95% low", "95% high"};
  chart.spec = nullptr;  // a table only
  for (const SessionFigure& figure : SessionFigure::All()) {
    for (const ReportVariant& variant : variants) {
      const Spread s = figure.Of(variant);
      chart.rows.push_back({{"figure", figure.name}, {"variant", variant.label}, {"sessions", s.n},
                            {"mean", ChartSpec::Round(s.mean, figure.digits)},
                            {"95% low", s.HasInterval() ? Json(ChartSpec::Round(s.low, figure.digits)) : Json()},
                            {"95% high", s.HasInterval() ? Json(ChartSpec::Round(s.high, figure.digits)) : Json()}});
    }
  }
  return chart;
}

ReportChart Differences(const std::vector<ReportVariant>& variants, const ReportVariant& baseline) {
  ReportChart chart;
  chart.id = "difference";
  chart.title = "Each value against the baseline";
  chart.question = fmt::format("The difference of each value's mean from the baseline \"{}\", per figure, with its "
                               "95 % interval (paired by seed); the grey line is no difference. {}",
                               baseline.label, ComparisonCharts::Method());
  chart.columns = {"figure", "variant", "sessions", "difference", "95% low", "95% high", "what it says"};
  Json compared = Json::array();
  for (const ReportVariant& variant : variants)
    if (&variant != &baseline) compared.push_back(variant.label);
  for (const SessionFigure& figure : SessionFigure::All()) {
    for (const ReportVariant& variant : variants) {
      if (&variant == &baseline || !Paired(variant, baseline)) continue;
      const Spread d = Spread::OfDifference(figure.Values(variant), figure.Values(baseline));
      chart.rows.push_back({{"figure", figure.name}, {"variant", variant.label}, {"sessions", d.n},
                            {"difference", ChartSpec::Round(d.mean, figure.digits)},
                            {"95% low", ChartSpec::Round(d.low, figure.digits)},
                            {"95% high", ChartSpec::Round(d.high, figure.digits)}, {"what it says", Verdict(d)}});
    }
  }
  const Json y = {{"field", "variant"}, {"type", "nominal"}, {"sort", compared}, {"title", nullptr}};
  const Json colour = {{"field", "variant"}, {"type", "nominal"}, {"scale", {{"domain", ChartSpec::Labels(variants)}}},
                       {"legend", nullptr}};
  Json inner = {{"width", ChartSpec::kWidth - 160},
                {"height", {{"step", 26}}},
                {"layer", Json::array(
                              {{{"mark", {{"type", "rule"}, {"color", "#999"}, {"strokeDash", {4, 3}}}},
                                {"encoding", {{"x", {{"datum", 0}, {"type", "quantitative"}}}}}},
                               {{"mark", {{"type", "rule"}, {"strokeWidth", 3}}},
                                {"encoding", {{"x", {{"field", "95% low"}, {"type", "quantitative"},
                                                     {"title", "difference from the baseline"}}},
                                              {"x2", {{"field", "95% high"}}}, {"y", y}, {"color", colour}}}},
                               {{"mark", {{"type", "point"}, {"filled", true}, {"size", 80}, {"tooltip", true}}},
                                {"encoding", {{"x", {{"field", "difference"}, {"type", "quantitative"}}},
                                              {"y", y}, {"color", colour}}}}})}};
  Json figures = Json::array();
  for (const SessionFigure& figure : SessionFigure::All()) figures.push_back(figure.name);
  Json spec = ChartSpec::Base("difference of each value from the baseline, per figure");
  spec["facet"] = {{"row", {{"field", "figure"}, {"type", "nominal"}, {"sort", figures}, {"title", nullptr},
                            {"header", {{"labelAngle", 0}, {"labelOrient", "top"}, {"labelAnchor", "start"},
                                        {"labelFontWeight", "bold"}}}}}};
  spec["spec"] = std::move(inner);
  spec["resolve"] = {{"scale", {{"x", "independent"}}}};
  chart.spec = std::move(spec);
  return chart;
}

ReportChart TradeOff(const std::vector<ReportVariant>& variants) {
  ReportChart chart;
  chart.id = "trade-off";
  chart.title = "Interruptions against revenue, per minute of play";
  chart.question = "What each variant trades: the mean over its sessions of interruptions per minute of play (every "
                   "full-screen ad the player did not ask for that opened: interstitial, app-open, rewarded "
                   "interstitial) against revenue per minute of play, each with its 95 % interval as an error bar. "
                   "Rewarded videos the player chose are not interruptions; their rate is in the table. Both axes "
                   "start at zero.";
  chart.columns = {"variant", "sessions", "interruptions per minute", "interruptions 95% low",
                   "interruptions 95% high", "revenue per minute USD", "revenue 95% low", "revenue 95% high",
                   "chosen rewarded videos per minute", "minutes of play"};
  const auto& all = SessionFigure::All();
  const SessionFigure& revenue = all[1];
  const SessionFigure& interruptions = all[2];
  const SessionFigure& chosen = all[3];
  const SessionFigure& minutes = all[4];
  // Variants at one point (the same sessions) get their labels one above the other.
  std::map<std::pair<double, double>, int> atPoint;
  int labelRows = 0;
  for (const ReportVariant& variant : variants) {
    const Spread x = interruptions.Of(variant);
    const Spread y = revenue.Of(variant);
    const int below = atPoint[{ChartSpec::Round(x.mean, interruptions.digits), ChartSpec::Round(y.mean, revenue.digits)}]++;
    labelRows = std::max(labelRows, below + 1);
    chart.rows.push_back({{"variant", variant.label}, {"label row", below}, {"sessions", x.n},
                          {"interruptions per minute", ChartSpec::Round(x.mean, interruptions.digits)},
                          {"interruptions 95% low", ChartSpec::Round(x.low, interruptions.digits)},
                          {"interruptions 95% high", ChartSpec::Round(x.high, interruptions.digits)},
                          {"revenue per minute USD", ChartSpec::Round(y.mean, revenue.digits)},
                          {"revenue 95% low", ChartSpec::Round(y.low, revenue.digits)},
                          {"revenue 95% high", ChartSpec::Round(y.high, revenue.digits)},
                          {"chosen rewarded videos per minute",
                           ChartSpec::Round(chosen.Of(variant).mean, chosen.digits)},
                          {"minutes of play", ChartSpec::Round(minutes.Of(variant).mean, minutes.digits)}});
  }
  const Json x = {{"field", "interruptions per minute"}, {"type", "quantitative"}, {"scale", {{"zero", true}}},
                  {"title", "interruptions per minute of play (axis from 0)"}};
  const Json y = {{"field", "revenue per minute USD"}, {"type", "quantitative"}, {"scale", {{"zero", true}}},
                  {"axis", {{"format", "$.4~f"}}}, {"title", "revenue per minute of play, USD (axis from 0)"}};
  const Json colour = ChartSpec::VariantEncoding(variants);
  Json spec = ChartSpec::Base("revenue per minute against interruptions per minute, one point per variant");
  spec["width"] = ChartSpec::kWidth;
  spec["height"] = 340;
  spec["layer"] = Json::array(
      {{{"mark", {{"type", "rule"}, {"strokeWidth", 2}}},
        {"encoding", {{"x", {{"field", "interruptions 95% low"}, {"type", "quantitative"}}},
                      {"x2", {{"field", "interruptions 95% high"}}}, {"y", y}, {"color", colour}}}},
       {{"mark", {{"type", "rule"}, {"strokeWidth", 2}}},
        {"encoding", {{"y", {{"field", "revenue 95% low"}, {"type", "quantitative"}}},
                      {"y2", {{"field", "revenue 95% high"}}}, {"x", x}, {"color", colour}}}},
       {{"mark", {{"type", "point"}, {"filled", true}, {"size", 90}, {"tooltip", true}}},
        {"encoding", {{"x", x}, {"y", y}, {"color", colour}}}}});
  for (int row = 0; row < labelRows; ++row)
    spec["layer"].push_back({{"transform", Json::array({{{"filter", fmt::format("datum['label row'] == {}", row)}}})},
                             {"mark", {{"type", "text"}, {"dx", 4}, {"dy", -12 - 14 * row}, {"align", "left"}}},
                             {"encoding", {{"x", x}, {"y", y}, {"text", {{"field", "variant"}}}}}});
  chart.spec = std::move(spec);
  return chart;
}

ReportChart PerSession(const std::vector<ReportVariant>& variants, const Json& sessions) {
  ReportChart chart;
  chart.id = "trade-off-sessions";
  chart.title = "Interruptions against revenue, per session";
  chart.question = "The same two figures for every session, one dot each: how widely sessions of one variant "
                   "spread around its mean. Both axes start at zero.";
  chart.columns = {"variant", "session", "interruptions per minute", "revenue per minute USD", "minutes of play"};
  chart.rows = sessions;
  chart.tableOpen = false;
  const Json x = {{"field", "interruptions per minute"}, {"type", "quantitative"}, {"scale", {{"zero", true}}},
                  {"title", "interruptions per minute of play (axis from 0)"}};
  const Json y = {{"field", "revenue per minute USD"}, {"type", "quantitative"}, {"scale", {{"zero", true}}},
                  {"axis", {{"format", "$.4~f"}}}, {"title", "revenue per minute of play, USD (axis from 0)"}};
  Json spec = ChartSpec::Base("revenue per minute against interruptions per minute, one dot per session");
  spec["width"] = ChartSpec::kWidth;
  spec["height"] = 300;
  spec["mark"] = {{"type", "point"}, {"filled", true}, {"size", 50}, {"opacity", 0.75}, {"tooltip", true}};
  spec["encoding"] = {{"x", x}, {"y", y}, {"color", ChartSpec::VariantEncoding(variants)},
                      {"shape", ChartSpec::VariantEncoding(variants)}};
  chart.spec = std::move(spec);
  return chart;
}
}  // namespace

const char* ComparisonCharts::Method() {
  return "The 95 % intervals are Student's t intervals of the mean over the sessions (mean ± t·s/√n), cut at "
         "zero for figures that cannot be negative; a difference from the baseline is the mean of the per-seed "
         "differences with its t interval, since every variant plays the same seeds. With few sessions of a "
         "figure that is mostly small with rare large values the intervals come out too narrow; more sessions "
         "firm them up.";
}

std::vector<ReportChart> ComparisonCharts::Build(const std::vector<ReportVariant>& variants, const Json& sessions) {
  std::vector<ReportChart> charts{SpreadTable(variants)};
  const ReportVariant* baseline = BaselineOf(variants);
  if (variants.size() > 1 && baseline) charts.push_back(Differences(variants, *baseline));
  charts.push_back(TradeOff(variants));
  charts.push_back(PerSession(variants, sessions));
  return charts;
}

std::vector<ReportFinding> ComparisonCharts::Findings(const std::vector<ReportVariant>& variants) {
  std::vector<ReportFinding> findings;
  const ReportVariant* baseline = BaselineOf(variants);
  if (!baseline || variants.size() < 2) return findings;
  for (const ReportVariant& variant : variants) {
    if (&variant == baseline || !Paired(variant, *baseline)) continue;
    ReportFinding finding{variant.label, {}};
    for (const SessionFigure& figure : SessionFigure::All()) {
      const Spread d = Spread::OfDifference(figure.Values(variant), figure.Values(*baseline));
      std::string text = fmt::format("{}: {}", figure.name, Signed(d.mean, figure.digits));
      if (d.HasInterval())
        text += fmt::format(" (95 % interval {} to {})", Signed(d.low, figure.digits), Signed(d.high, figure.digits));
      finding.figures.push_back(text + ": " + Verdict(d));
    }
    findings.push_back(std::move(finding));
  }
  return findings;
}
