#include "report/ReportPage.h"

#include <fstream>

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
  const bool open = chart.tableOpen && chart.rows.size() <= kUnfoldedRows;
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
.note { color: #8a4b00; }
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
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<title>Chapak report</title>\n<style>";
  html += kStyle;
  html += "</style>\n<script>" + libraries.vega + "</script>\n<script>" + libraries.vegaLite +
          "</script>\n<script>" + libraries.vegaEmbed + "</script>\n</head>\n<body>\n";
  html += "<h1>Chapak report</h1>\n<p>" + Escape(content.summary) + "</p>\n";
  for (const std::string& note : content.notes) html += "<p class=\"note\">" + Escape(note) + "</p>\n";
  html += "<p>The same page again:</p>\n<pre class=\"command\">" + Escape(content.command) + "</pre>\n";

  Json data = {{"summary", content.summary}, {"command", content.command}, {"charts", Json::array()}};
  for (const ReportChart& chart : content.charts) {
    html += fmt::format("<section>\n<h2>{}</h2>\n<p class=\"question\">{}</p>\n", Escape(chart.title),
                        Escape(chart.question));
    // A chart without data would only be empty axes.
    if (chart.rows.empty()) html += "<p class=\"note\">None of the sessions has any of this.</p>\n";
    else html += fmt::format("<div class=\"chart\" id=\"chart-{}\"></div>\n", Escape(chart.id));
    html += Table(chart) + "</section>\n";
    data["charts"].push_back({{"id", chart.id}, {"title", chart.title}, {"columns", chart.columns},
                              {"rows", chart.rows}, {"spec", chart.spec}});
  }
  html += "<script type=\"application/json\" id=\"chapak-report-data\">" + ScriptJson(data) + "</script>\n";
  html += std::string("<script>") + kEmbed + "</script>\n</body>\n</html>\n";
  return html;
}

bool ReportPage::Write(const std::string& path, const Content& content, const VegaLibraries& libraries,
                       std::string& error) {
  const std::string html = Html(content, libraries);
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << html;
    if (!out.flush()) {
      error = fmt::format("cannot write '{}'", partial);
      return false;
    }
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    error = fmt::format("cannot move '{}' to '{}'", partial, path);
    std::remove(partial.c_str());
    return false;
  }
  return true;
}
