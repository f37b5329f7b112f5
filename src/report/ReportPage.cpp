#include "report/ReportPage.h"

#include <string_view>

#include <fmt/format.h>

using Json = nlohmann::ordered_json;

namespace {
std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Cell(const Json& value) {
  if (value.is_string()) return Escape(value.get<std::string>());
  if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
  if (value.is_null()) return "";
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());
  return value.dump();
}

// Tables longer than this start folded, so the charts stay close together.
constexpr std::size_t kUnfoldedRows = 24;

std::string Table(const ReportChart& chart) {
  // A table with no chart above it stays open however long it is.
  const bool open = chart.tableOpen && (chart.spec.is_null() || chart.rows.size() <= kUnfoldedRows);
  std::string html = fmt::format("<details{}><summary>The numbers ({} rows)</summary>\n<table>\n<tr>",
                                 open ? " open" : "", chart.rows.size());
  for (const std::string& column : chart.columns) html += "<th>" + Escape(column) + "</th>";
  html += "</tr>\n";
  for (const Json& row : chart.rows) {
    html += "<tr>";
    for (const std::string& column : chart.columns) {
      const bool number = row.contains(column) && row[column].is_number();
      html += number ? "<td class=\"n\">" : "<td>";
      html += row.contains(column) ? Cell(row[column]) : "";
      html += "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</table>\n</details>\n";
}

// JSON inside a script element: a '<' can only stand inside a string there, and its escape keeps
// "</script>" out of the element.
std::string ScriptJson(const Json& data) {
  std::string text = data.dump();
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') out += "\\u003c";
    else out += c;
  }
  return out;
}

constexpr const char* kStyle = R"(
body { font: 15px/1.45 system-ui, sans-serif; color: #222; max-width: 1000px; margin: 24px auto; padding: 0 16px; }
h1 { font-size: 26px; margin-bottom: 4px; }
h2 { font-size: 19px; margin: 36px 0 4px; border-top: 1px solid #ddd; padding-top: 18px; }
p.question { color: #555; margin-top: 0; }
pre.command { background: #f4f4f4; padding: 10px; white-space: pre-wrap; word-break: break-all; }
table { border-collapse: collapse; font-size: 13px; margin: 8px 0; }
th, td { border: 1px solid #ddd; padding: 3px 8px; text-align: left; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
th { background: #f4f4f4; }
summary { cursor: pointer; color: #345; }
details { overflow-x: auto; }
.note { color: #8a4b00; }
.warnings { border: 2px solid #c77700; background: #fff6e6; padding: 6px 14px; margin: 12px 0; }
.warnings h2 { border: 0; margin: 6px 0; padding: 0; font-size: 17px; color: #8a4b00; }
.findings li { margin-bottom: 4px; }
)";

constexpr const char* kEmbed = R"(
const report = JSON.parse(document.getElementById('chapak-report-data').textContent);
for (const chart of report.charts) {
  const target = document.getElementById('chart-' + chart.id);
  if (!target) continue;
  const spec = Object.assign({}, chart.spec, {data: {values: chart.rows}});
  vegaEmbed(target, spec, {renderer: 'svg', actions: false})
    .then(() => { target.dataset.rendered = 'yes'; })
    .catch((e) => {
      target.dataset.rendered = 'no';
      target.textContent = 'This chart could not be drawn: ' + e;
      console.error('chart ' + chart.id + ': ' + e);
    });
}
)";
}  // namespace

std::string ReportPage::Html(const Content& content, const VegaLibraries& libraries) {
  // The body first: the page is then put together in one allocation, the libraries (most of its
  // bytes) copied once.
  std::string html = "<h1>Chapak report</h1>\n";
  if (!content.warnings.empty()) {
    html += "<div class=\"warnings\" id=\"warnings\">\n<h2>Warnings</h2>\n<ul>\n";
    for (const std::string& warning : content.warnings) html += "<li>" + Escape(warning) + "</li>\n";
    html += "</ul>\n</div>\n";
  }
  html += "<p>" + Escape(content.summary) + "</p>\n";
  html += "<p id=\"baseline\"><b>Baseline:</b> " + Escape(content.baseline) + "</p>\n";
  if (!content.findings.empty()) {
    html += "<h2>What changes against the baseline</h2>\n<ul class=\"findings\">\n";
    for (const ReportFinding& finding : content.findings) {
      html += "<li><b>" + Escape(finding.variant) + "</b> against the baseline:\n<ul>\n";
      for (const std::string& figure : finding.figures) html += "<li>" + Escape(figure) + "</li>\n";
      html += "</ul></li>\n";
    }
    html += "</ul>\n";
  }
  html += "<p id=\"method\"><b>How the figures are made:</b> " + Escape(content.method) + "</p>\n";
  html += "<p>The same page again:</p>\n<pre class=\"command\">" + Escape(content.command) + "</pre>\n";

  Json data = {{"summary", content.summary}, {"baseline", content.baseline}, {"method", content.method},
               {"command", content.command}, {"warnings", content.warnings}, {"findings", Json::array()},
               {"charts", Json::array()}};
  for (const ReportFinding& finding : content.findings)
    data["findings"].push_back({{"variant", finding.variant}, {"figures", finding.figures}});
  for (const ReportChart& chart : content.charts) {
    html += fmt::format("<section>\n<h2>{}</h2>\n<p class=\"question\">{}</p>\n", Escape(chart.title),
                        Escape(chart.question));
    // A chart without data would only be empty axes.
    if (chart.rows.empty()) html += "<p class=\"note\">None of the sessions has any of this.</p>\n";
    else if (!chart.spec.is_null()) html += fmt::format("<div class=\"chart\" id=\"chart-{}\"></div>\n", Escape(chart.id));
    html += Table(chart) + "</section>\n";
    data["charts"].push_back({{"id", chart.id}, {"title", chart.title}, {"columns", chart.columns},
                              {"rows", chart.rows}, {"spec", chart.spec}});
  }
  html += "<script type=\"application/json\" id=\"chapak-report-data\">" + ScriptJson(data) + "</script>\n";
  html += std::string("<script>") + kEmbed + "</script>\n</body>\n</html>\n";

  const std::string_view parts[] = {"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                    "<title>Chapak report</title>\n<style>",
                                    kStyle, "</style>\n<script>", libraries.vega, "</script>\n<script>",
                                    libraries.vegaLite, "</script>\n<script>", libraries.vegaEmbed,
                                    "</script>\n</head>\n<body>\n", html};
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string page;
  page.reserve(size);
  for (const std::string_view part : parts) page += part;
  return page;
}
