#include "report/ReportCharts.h"

#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>

using Json = nlohmann::ordered_json;

namespace {
constexpr int kWidth = 680;

double Round(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

double PerMinute(double count, double minutes) { return minutes > 0 ? Round(count / minutes, 4) : 0.0; }

Json Base(const std::string& description) {
  return Json{{"$schema", "https://vega.github.io/schema/vega-lite/v6.json"},
              {"description", description},
              {"config", {{"legend", {{"orient", "bottom"}, {"columns", 4}}}}}};
}

// The timeline's colours: fixed ones for what the SDK and the game always show, a cycle of
// others for the rest (scene names come from the content).
const std::map<std::string, std::string>& KnownColours() {
  static const std::map<std::string, std::string> colours{
      {"won", "#2ca02c"},          {"failed", "#d62728"},           {"left", "#bcbd22"},
      {"unfinished", "#7f7f7f"},   {"playing", "#7f7f7f"},          {"interstitial", "#ff7f0e"},
      {"rewarded", "#9467bd"},     {"rewarded_interstitial", "#c5b0d5"}, {"app_open", "#8c564b"},
      {"show failed", "#e377c2"},  {"banner", "#17becf"},           {"medrect", "#9edae5"},
      {"interstitials held back", "#ffbb78"}, {"interstitial refused", "#d62728"},
      {"away from the app", "#393b79"}};
  return colours;
}

Json ColourScale(const std::set<std::string>& values) {
  static const std::vector<std::string> cycle{"#1f77b4", "#aec7e8", "#98df8a", "#c49c94", "#f7b6d2", "#dbdb8d",
                                              "#6b6ecf", "#b5cf6b", "#e7ba52", "#ad494a"};
  Json domain = Json::array();
  Json range = Json::array();
  std::size_t next = 0;
  for (const std::string& value : values) {
    domain.push_back(value);
    auto known = KnownColours().find(value);
    range.push_back(known != KnownColours().end() ? known->second : cycle[next++ % cycle.size()]);
  }
  return Json{{"domain", domain}, {"range", range}};
}
}  // namespace

ReportCharts::ReportCharts(const std::vector<ReportVariant>& variants)
    : variants_(variants), several_(variants.size() > 1) {}

std::vector<ReportChart> ReportCharts::Build(const std::vector<ReportVariant>& variants) {
  const ReportCharts charts(variants);
  const Json ads = charts.AdRows();
  const Json sessions = charts.SessionRows();
  std::vector<ReportChart> out{charts.Timeline(),
                               charts.AdFunnel(ads),
                               charts.FillRate(ads),
                               charts.RevenueByFormat(ads),
                               charts.Interruptions(sessions),
                               charts.RewardedOptIns(),
                               charts.RevenuePerSession(sessions),
                               charts.LevelReached()};
  if (charts.several_) out.push_back(charts.TradeOff());
  return out;
}

Json ReportCharts::FacetByVariant(Json spec) const {
  if (!several_) return spec;
  Json outer = Base(spec.value("description", ""));
  spec.erase("$schema");
  spec.erase("description");
  spec.erase("config");
  outer["facet"] = {{"row", {{"field", "variant"}, {"type", "nominal"}, {"title", nullptr}, {"sort", nullptr},
                             {"header", {{"labelAngle", 0}, {"labelOrient", "top"}, {"labelAnchor", "start"},
                                         {"labelFontSize", 12}, {"labelFontWeight", "bold"}}}}}};
  outer["spec"] = std::move(spec);
  return outer;
}

Json ReportCharts::VariantEncoding() const {
  Json labels = Json::array();
  for (const ReportVariant& variant : variants_) labels.push_back(variant.label);
  return {{"field", "variant"}, {"type", "nominal"}, {"scale", {{"domain", labels}}}};
}

Json ReportCharts::GroupedBars(const std::string& category, const std::string& figure,
                               const std::string& format) const {
  Json spec = Base(figure + " by " + category);
  spec["width"] = kWidth;
  spec["height"] = 260;
  spec["mark"] = {{"type", "bar"}, {"tooltip", true}};
  Json y = {{"field", figure}, {"type", "quantitative"}};
  if (!format.empty()) y["axis"] = {{"format", format}};
  spec["encoding"] = {{"x", {{"field", category}, {"type", "nominal"}, {"sort", nullptr}, {"axis", {{"labelAngle", -30}}}}},
                      {"y", y}};
  if (several_) {
    spec["encoding"]["xOffset"] = VariantEncoding();
    spec["encoding"]["color"] = VariantEncoding();
  }
  return spec;
}

Json ReportCharts::AdRows() const {
  Json rows = Json::array();
  for (const ReportVariant& variant : variants_) {
    std::map<SessionStats::FormatNetwork, SessionStats::AdCounts> sum;
    for (const ReportSession& session : variant.sessions) {
      for (const auto& [key, c] : session.stats.Ads()) {
        SessionStats::AdCounts& s = sum[key];
        s.requests += c.requests;
        s.fills += c.fills;
        s.noFills += c.noFills;
        s.showRequests += c.showRequests;
        s.shows += c.shows;
        s.showFailures += c.showFailures;
        s.retries += c.retries;
        s.revenue += c.revenue;
      }
    }
    for (const auto& [key, s] : sum) {
      const int answered = s.fills + s.noFills;
      rows.push_back({{"variant", variant.label},
                      {"format · network", key.first + " · " + key.second},
                      {"requests", s.requests},
                      {"fills", s.fills},
                      {"no fills", s.noFills},
                      {"fill rate", answered > 0 ? Round(static_cast<double>(s.fills) / answered, 4) : 0.0},
                      {"show requests", s.showRequests},
                      {"shows", s.shows},
                      {"show failures", s.showFailures},
                      {"retries", s.retries},
                      {"revenue USD", Round(s.revenue, 6)}});
    }
  }
  return rows;
}

Json ReportCharts::SessionRows() const {
  Json rows = Json::array();
  for (const ReportVariant& variant : variants_) {
    for (const ReportSession& session : variant.sessions) {
      const SessionStats& s = session.stats;
      rows.push_back({{"variant", variant.label},
                      {"session", session.label},
                      {"finished", !session.finished ? "not known" : *session.finished ? "yes" : "no (stalled)"},
                      {"minutes of play", Round(s.PlayMinutes(), 3)},
                      {"wins", s.Wins()},
                      {"failures", s.Failures()},
                      {"interruptions", s.Interruptions()},
                      {"interruptions per minute", PerMinute(s.Interruptions(), s.PlayMinutes())},
                      {"interstitials", s.Interstitials()},
                      {"interstitials per minute", PerMinute(s.Interstitials(), s.PlayMinutes())},
                      {"revenue USD", Round(s.Revenue(), 6)},
                      {"level reached", s.Level()}});
    }
  }
  return rows;
}

Json ReportCharts::Distribution(const std::string& figure, const std::string& format) const {
  Json x = {{"field", figure}, {"type", "quantitative"}, {"scale", {{"zero", false}}}};
  if (!format.empty()) x["axis"] = {{"format", format}};
  const Json y = {{"field", "variant"}, {"type", "nominal"}, {"sort", nullptr}, {"title", nullptr}};
  Json spec = Base("distribution of " + figure + " over the sessions");
  spec["width"] = kWidth;
  spec["height"] = {{"step", 50}};
  spec["layer"] = Json::array(
      {{{"mark", {{"type", "boxplot"}, {"extent", "min-max"}, {"opacity", 0.5}}}, {"encoding", {{"x", x}, {"y", y}}}},
       {{"mark", {{"type", "point"}, {"filled", true}, {"color", "#222"}, {"tooltip", true}}},
        {"encoding", {{"x", x}, {"y", y}}}}});
  return spec;
}

ReportChart ReportCharts::Timeline() const {
  ReportChart chart;
  chart.id = "timeline";
  chart.title = "One session, second by second";
  chart.question = "What did the first session's player see, and when: scenes, matches won and failed, every "
                   "full-screen ad by format and placement, banners up, the windows in which pacing held "
                   "interstitials back (from the SDK's pacing checks), and trips away from the app.";
  chart.columns = {"variant", "session", "lane", "what", "detail", "from s", "to s"};
  chart.tableOpen = false;
  std::set<std::string> whats;
  for (const ReportVariant& variant : variants_) {
    if (variant.sessions.empty()) continue;
    const ReportSession& first = variant.sessions.front();
    for (const SessionStats::Span& span : first.stats.Timeline()) {
      whats.insert(span.what);
      chart.rows.push_back({{"variant", variant.label}, {"session", first.label}, {"lane", span.lane},
                            {"what", span.what}, {"detail", span.detail}, {"from s", Round(span.start, 2)},
                            {"to s", Round(span.end, 2)}, {"moment", span.moment}});
    }
  }
  const Json lanes = {"scene", "match", "full-screen ad", "banner", "pacing", "app"};
  const Json x = {{"field", "from s"}, {"type", "quantitative"}, {"title", "wall-clock seconds since launch"}};
  const Json y = {{"field", "lane"}, {"type", "nominal"}, {"sort", lanes}, {"title", nullptr}};
  const Json colour = {{"field", "what"}, {"type", "nominal"}, {"scale", ColourScale(whats)}, {"title", "what"}};
  const Json tooltip = Json::array({{{"field", "what"}}, {{"field", "detail"}}, {{"field", "from s"}}, {{"field", "to s"}}});
  Json bars = {{"transform", Json::array({{{"filter", "!datum.moment"}}})},
               {"mark", {{"type", "bar"}, {"height", {{"band", 0.7}}}}},
               {"encoding", {{"x", x}, {"x2", {{"field", "to s"}}}, {"y", y}, {"color", colour}, {"tooltip", tooltip}}}};
  Json marks = {{"transform", Json::array({{{"filter", "datum.moment"}}})},
                {"mark", {{"type", "point"}, {"shape", "triangle-down"}, {"filled", true}, {"size", 70}}},
                {"encoding", {{"x", x}, {"y", y}, {"color", colour}, {"tooltip", tooltip}}}};
  Json spec = Base("timeline of one session");
  spec["width"] = kWidth;
  spec["height"] = 180;
  spec["layer"] = Json::array({bars, marks});
  chart.spec = FacetByVariant(spec);
  return chart;
}

ReportChart ReportCharts::AdFunnel(const Json& rows) const {
  ReportChart chart;
  chart.id = "funnel";
  chart.title = "Requests, fills, shows, failures and retries per format and network";
  chart.question = "How far does each format get on each network: load requests, fills and no-fills, ads shown, "
                   "shows that failed and loads retried after a failure.";
  chart.columns = {"variant", "format · network", "requests", "fills", "no fills", "show requests", "shows",
                   "show failures", "retries"};
  chart.rows = rows;
  const Json measures = {"requests", "fills", "no fills", "shows", "show failures", "retries"};
  Json spec = Base("ad funnel per format and network");
  spec["width"] = kWidth;
  spec["height"] = 260;
  spec["transform"] = Json::array({{{"fold", measures}, {"as", {"measure", "count"}}}});
  spec["mark"] = {{"type", "bar"}, {"tooltip", true}};
  spec["encoding"] = {
      {"x", {{"field", "format · network"}, {"type", "nominal"}, {"sort", nullptr}, {"axis", {{"labelAngle", -30}}}}},
      {"xOffset", {{"field", "measure"}, {"type", "nominal"}, {"sort", measures}}},
      {"y", {{"field", "count"}, {"type", "quantitative"}}},
      {"color", {{"field", "measure"}, {"type", "nominal"}, {"sort", measures}}}};
  chart.spec = FacetByVariant(spec);
  return chart;
}

ReportChart ReportCharts::FillRate(const Json& rows) const {
  ReportChart chart;
  chart.id = "fill-rate";
  chart.title = "Fill rate per format and network";
  chart.question = "Of the loads a network answered, the share that brought an ad.";
  chart.columns = {"variant", "format · network", "fills", "no fills", "fill rate"};
  chart.rows = rows;
  chart.spec = GroupedBars("format · network", "fill rate", ".0%");
  chart.spec["encoding"]["y"]["scale"] = {{"domain", {0, 1}}};
  return chart;
}

ReportChart ReportCharts::RevenueByFormat(const Json& rows) const {
  ReportChart chart;
  chart.id = "revenue-by-format";
  chart.title = "Revenue per format and network";
  chart.question = "What each format earned on each network, over all sessions (US dollars, from the networks' "
                   "paid events).";
  chart.columns = {"variant", "format · network", "shows", "revenue USD"};
  chart.rows = rows;
  chart.spec = GroupedBars("format · network", "revenue USD", "$.4~f");
  return chart;
}

ReportChart ReportCharts::Interruptions(const Json& sessions) const {
  ReportChart chart;
  chart.id = "interruptions";
  chart.title = "Interruptions per minute of play";
  chart.question = "How often a full-screen ad the player did not ask for (interstitial, app-open, rewarded "
                   "interstitial) opened, per minute of game time (time away from the app left out); the box "
                   "spans the middle half of the sessions, the whiskers the lowest and highest, one dot per session.";
  chart.columns = {"variant", "session", "finished", "minutes of play", "interruptions", "interruptions per minute",
                   "interstitials", "interstitials per minute"};
  chart.rows = sessions;
  chart.spec = Distribution("interruptions per minute", "");
  return chart;
}

ReportChart ReportCharts::RewardedOptIns() const {
  ReportChart chart;
  chart.id = "rewarded";
  chart.title = "Rewarded videos by placement";
  chart.question = "Where the player chose to watch a rewarded video (opt-ins), how many opened and how many "
                   "were watched to the reward, over all sessions.";
  chart.columns = {"variant", "placement", "opt-ins", "shown", "rewarded"};
  for (const ReportVariant& variant : variants_) {
    std::map<std::string, SessionStats::RewardedCounts> sum;
    for (const ReportSession& session : variant.sessions) {
      for (const auto& [placement, c] : session.stats.Rewarded()) {
        sum[placement].optIns += c.optIns;
        sum[placement].shown += c.shown;
        sum[placement].rewarded += c.rewarded;
      }
    }
    for (const auto& [placement, c] : sum)
      chart.rows.push_back({{"variant", variant.label}, {"placement", placement.empty() ? "(none)" : placement},
                            {"opt-ins", c.optIns}, {"shown", c.shown}, {"rewarded", c.rewarded}});
  }
  chart.spec = GroupedBars("placement", "opt-ins", "d");
  return chart;
}

ReportChart ReportCharts::RevenuePerSession(const Json& sessions) const {
  ReportChart chart;
  chart.id = "revenue-per-session";
  chart.title = "Revenue per session";
  chart.question = "How the revenue of one session is spread over the sessions: the box spans the middle half, "
                   "the whiskers the lowest and highest, one dot per session.";
  chart.columns = {"variant", "session", "revenue USD"};
  chart.rows = sessions;
  chart.spec = Distribution("revenue USD", "$.4~f");
  return chart;
}

ReportChart ReportCharts::LevelReached() const {
  ReportChart chart;
  chart.id = "level";
  chart.title = "Level reached";
  chart.question = "How many sessions ended on each level (the stored level a session would play next).";
  chart.columns = {"variant", "level reached", "sessions"};
  for (const ReportVariant& variant : variants_) {
    std::map<int, int> count;
    for (const ReportSession& session : variant.sessions) ++count[session.stats.Level()];
    for (const auto& [level, n] : count)
      chart.rows.push_back({{"variant", variant.label}, {"level reached", level}, {"sessions", n}});
  }
  Json spec = GroupedBars("level reached", "sessions", "d");
  spec["encoding"]["x"]["type"] = "ordinal";
  spec["encoding"]["x"]["sort"] = "ascending";
  spec["encoding"]["x"]["axis"] = {{"labelAngle", 0}};
  chart.spec = spec;
  return chart;
}

ReportChart ReportCharts::TradeOff() const {
  ReportChart chart;
  chart.id = "trade-off";
  chart.title = "Revenue against interruptions, per value";
  chart.question = "What each value of the swept key trades: mean revenue per session against interstitials per "
                   "minute of play (all the variant's interstitials over all its minutes).";
  chart.columns = {"variant", "sessions", "interstitials per minute", "interruptions per minute",
                   "revenue per session USD"};
  int order = 0;
  for (const ReportVariant& variant : variants_) {
    double minutes = 0;
    double revenue = 0;
    int interstitials = 0;
    int interruptions = 0;
    for (const ReportSession& session : variant.sessions) {
      minutes += session.stats.PlayMinutes();
      revenue += session.stats.Revenue();
      interstitials += session.stats.Interstitials();
      interruptions += session.stats.Interruptions();
    }
    const double count = static_cast<double>(std::max<std::size_t>(variant.sessions.size(), 1));
    chart.rows.push_back({{"variant", variant.label}, {"order", order++},
                          {"sessions", variant.sessions.size()},
                          {"interstitials per minute", PerMinute(interstitials, minutes)},
                          {"interruptions per minute", PerMinute(interruptions, minutes)},
                          {"revenue per session USD", Round(revenue / count, 6)}});
  }
  // Padding keeps the end points and their labels inside the plot.
  const Json x = {{"field", "interstitials per minute"}, {"type", "quantitative"},
                  {"scale", {{"zero", false}, {"padding", 30}}}};
  const Json y = {{"field", "revenue per session USD"}, {"type", "quantitative"}, {"axis", {{"format", "$.4~f"}}},
                  {"scale", {{"zero", false}, {"padding", 30}}}};
  Json spec = Base("revenue per session against interstitials per minute, one point per value");
  spec["width"] = kWidth;
  spec["height"] = 320;
  spec["layer"] = Json::array(
      {{{"mark", {{"type", "line"}, {"color", "#999"}}},
        {"encoding", {{"x", x}, {"y", y}, {"order", {{"field", "order"}, {"type", "quantitative"}}}}}},
       {{"mark", {{"type", "point"}, {"filled", true}, {"size", 90}, {"tooltip", true}}},
        {"encoding", {{"x", x}, {"y", y}, {"color", VariantEncoding()}}}},
       {{"mark", {{"type", "text"}, {"dy", -12}}},
        {"encoding", {{"x", x}, {"y", y}, {"text", {{"field", "variant"}}}}}}});
  chart.spec = spec;
  return chart;
}
