// Charts drawn by zelwork: `plot` of the hob generation's chart after its fit and a series
// switch, against the series' source cells and the axes the fit set; every chart of the demo
// against its source cells; colours, legend, refusals and the file written whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"
#include "zelcore/a1.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::fileBytes;
using zel::test::Outcome;
using zel::test::runScript;
using zel::test::TempFolder;
using zel::test::zelwork;
using zel::test::zelworkIn;

// ---- a small checker of well-formed XML --------------------------------------------------------
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // its own character data, entities replaced
    int parent = -1;
};

bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.';
}

// Replaces the entity at text[i] ('&'); false when it is not one XML knows.
bool entity(const std::string& text, size_t& i, std::string& out) {
    const size_t end = text.find(';', i);
    if (end == std::string::npos || end - i > 10) return false;
    const std::string name = text.substr(i + 1, end - i - 1);
    static const std::map<std::string, std::string> known = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (auto it = known.find(name); it != known.end())
        out += it->second;
    else if (name.size() > 1 && name[0] == '#')
        out += '?';  // a character reference
    else
        return false;
    i = end + 1;
    return true;
}

// Every element of the document in document order; "" when well formed, else what is wrong.
std::string parseXml(const std::string& doc, std::vector<Element>& elements) {
    size_t i = 0;
    if (doc.rfind("<?xml", 0) == 0) {
        i = doc.find("?>");
        if (i == std::string::npos) return "unclosed declaration";
        i += 2;
    }
    std::vector<int> open;
    bool rootSeen = false;
    while (i < doc.size()) {
        if (doc[i] != '<') {
            std::string text;
            while (i < doc.size() && doc[i] != '<') {
                if (doc[i] == '&') {
                    if (!entity(doc, i, text)) return "bad entity at " + std::to_string(i);
                } else if (doc[i] == '>') {
                    return "stray > at " + std::to_string(i);
                } else {
                    text += doc[i++];
                }
            }
            if (open.empty()) {
                if (text.find_first_not_of(" \t\r\n") != std::string::npos) return "text outside the root";
            } else {
                elements[static_cast<size_t>(open.back())].text += text;
            }
            continue;
        }
        if (doc.compare(i, 4, "<!--") == 0) {
            i = doc.find("-->", i);
            if (i == std::string::npos) return "unclosed comment";
            i += 3;
            continue;
        }
        if (doc.compare(i, 2, "</") == 0) {
            size_t j = i + 2;
            while (j < doc.size() && nameChar(doc[j])) ++j;
            const std::string name = doc.substr(i + 2, j - i - 2);
            while (j < doc.size() && std::isspace(static_cast<unsigned char>(doc[j]))) ++j;
            if (j >= doc.size() || doc[j] != '>') return "bad end tag at " + std::to_string(i);
            if (open.empty() || elements[static_cast<size_t>(open.back())].name != name)
                return "</" + name + "> closes nothing";
            open.pop_back();
            i = j + 1;
            continue;
        }
        if (open.empty() && rootSeen) return "a second root element";
        size_t j = i + 1;
        while (j < doc.size() && nameChar(doc[j])) ++j;
        Element e;
        e.name = doc.substr(i + 1, j - i - 1);
        e.parent = open.empty() ? -1 : open.back();
        if (e.name.empty()) return "bad tag at " + std::to_string(i);
        bool empty = false;
        for (;;) {
            while (j < doc.size() && std::isspace(static_cast<unsigned char>(doc[j]))) ++j;
            if (j >= doc.size()) return "unclosed tag <" + e.name;
            if (doc.compare(j, 2, "/>") == 0) {
                empty = true;
                j += 2;
                break;
            }
            if (doc[j] == '>') {
                ++j;
                break;
            }
            size_t k = j;
            while (k < doc.size() && nameChar(doc[k])) ++k;
            const std::string attribute = doc.substr(j, k - j);
            if (attribute.empty() || k + 1 >= doc.size() || doc[k] != '=' || (doc[k + 1] != '"' && doc[k + 1] != '\''))
                return "bad attribute in <" + e.name + " at " + std::to_string(j);
            const char quote = doc[k + 1];
            std::string value;
            size_t v = k + 2;
            while (v < doc.size() && doc[v] != quote) {
                if (doc[v] == '<') return "< in an attribute of <" + e.name;
                if (doc[v] == '&') {
                    if (!entity(doc, v, value)) return "bad entity in an attribute of <" + e.name;
                } else {
                    value += doc[v++];
                }
            }
            if (v >= doc.size()) return "unclosed attribute of <" + e.name;
            if (!e.attributes.emplace(attribute, value).second) return "attribute " + attribute + " twice";
            j = v + 1;
        }
        elements.push_back(e);
        rootSeen = true;
        if (!empty) open.push_back(static_cast<int>(elements.size() - 1));
        i = j;
    }
    if (!open.empty()) return "<" + elements[static_cast<size_t>(open.back())].name + "> not closed";
    return rootSeen ? "" : "no root element";
}

// ---- the workbook's values, from the JSON that `save` writes ------------------------------------
// The numbers of a sheet's cells (NaN for a text), read from its "cells" object once.
std::unordered_map<std::string, double> savedCells(const std::string& book, const std::string& sheet) {
    std::unordered_map<std::string, double> cells;
    const size_t at = book.find("{\"codeName\":\"" + sheet + "\"");
    if (at == std::string::npos) return cells;
    const size_t open = book.find("\"cells\":{", at);
    if (open == std::string::npos) return cells;
    size_t p = open + 9;
    while (p < book.size() && book[p] == '"') {
        const size_t keyEnd = book.find('"', p + 1);
        if (keyEnd == std::string::npos || keyEnd + 1 >= book.size() || book[keyEnd + 1] != ':') break;
        const std::string key = book.substr(p + 1, keyEnd - p - 1);
        size_t v = keyEnd + 2;
        if (v < book.size() && book[v] == '"') {  // a text: skip it, escapes included
            for (++v; v < book.size() && book[v] != '"'; ++v)
                if (book[v] == '\\') ++v;
            cells[key] = NAN;
            ++v;
        } else if (v < book.size() && book[v] == '{') {  // an error value: {"error":"#N/A"}
            v = book.find('}', v);
            if (v == std::string::npos) break;
            cells[key] = NAN;
            ++v;
        } else {
            char* stop = nullptr;
            const double d = std::strtod(book.c_str() + v, &stop);
            cells[key] = stop == book.c_str() + v ? NAN : d;
            v = static_cast<size_t>(stop - book.c_str());
            while (v < book.size() && book[v] != ',' && book[v] != '}') ++v;
        }
        if (v >= book.size() || book[v] != ',') break;
        p = v + 1;
    }
    return cells;
}

// The numbers of a range of a sheet, row by row (NaN where a cell holds no number).
std::vector<double> savedRange(const std::string& book, const std::string& sheet, const std::string& range) {
    std::vector<double> out;
    const auto r = zel::a1::parse(range);
    if (!r) return out;
    const auto cells = savedCells(book, sheet);
    for (int64_t row = r->row1; row <= r->row2; ++row)
        for (int64_t col = r->column1; col <= r->column2; ++col) {
            const auto c = cells.find(zel::a1::format(zel::host::CellRange{row, col, row, col}));
            out.push_back(c == cells.end() ? NAN : c->second);
        }
    return out;
}

// The text between `"key":` and the next `"` or `,` ... of a JSON object that starts at `at`.
std::string jsonField(const std::string& json, size_t at, const std::string& key) {
    const size_t k = json.find("\"" + key + "\":", at);
    if (k == std::string::npos) return "";
    size_t v = k + key.size() + 3;
    if (json[v] == '"') return json.substr(v + 1, json.find('"', v + 1) - v - 1);
    return json.substr(v, json.find_first_of(",}", v) - v);
}

std::vector<std::pair<double, double>> pointsOf(const std::string& points) {
    std::vector<std::pair<double, double>> out;
    std::istringstream in(points);
    for (std::string pair; in >> pair;) {
        const size_t comma = pair.find(',');
        out.emplace_back(std::strtod(pair.substr(0, comma).c_str(), nullptr),
                         std::strtod(pair.substr(comma + 1).c_str(), nullptr));
    }
    return out;
}

const char* kGear =
    "put wsHobGeneration C5 20\nput wsHobGeneration C6 2\nput wsHobGeneration C7 20\nput wsHobGeneration C8 0\n"
    "put wsHobGeneration C9 歯直転位係数\nput wsHobGeneration C10 0\nput wsHobGeneration C11 0\nput wsHobGeneration "
    "C12 0\n"
    "put wsHobGeneration C13 44\nput wsHobGeneration C17 1\nput wsHobGeneration C18 10\nput wsHobGeneration C19 2.5\n"
    "put wsHobGeneration C20 3.14159265358979\nput wsHobGeneration C21 4.5\nput wsHobGeneration C22 0.76\n"
    "put wsHobGeneration C23 なし\nput wsHobGeneration C26 なし\n";

// The hob generation fills series 1 (the rack), 2 (the tooth profile) and 7 (the tooth space) of
// the gear/hob sheet's chart; the fit sets the window around one tooth tip (z 20, da 44, df 35:
// x from -4 to 4, y from 16 to 24, major unit 2); the sheet's series switch hides series 7.
TEST(ZelworkPlot, DrawsTheBoundSeriesOnTheAxesTheChartHelpersSet) {
    TempFolder dir("plot");
    ASSERT_FALSE(dir.path.empty());
    const fs::path svg = dir.path / "hob.svg", book = dir.path / "book.json", script = dir.path / "plot.zel";
    {
        std::ofstream f(script);
        f << kGear << "select wsHobGeneration\ncall runHobGeneration\ncall wsHobGeneration.fitGearChart\n"
          << "call wsHobGeneration.toggleChartSeries\n"
          << "plot wsHobGeneration \"グラフ 1\" " << svg.string() << "\nsave " << book.string()
          << "\nstate chart wsHobGeneration 1\n";
    }
    const Outcome r = zelwork("run '" + script.string() + "'", "2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string chart = r.out;

    std::vector<Element> elements;
    const std::string doc = fileBytes(svg);
    ASSERT_EQ(parseXml(doc, elements), "") << doc.substr(0, 2000);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].name, "svg");

    // the plot area and the axes as the fit left them
    const Element* area = nullptr;
    std::vector<std::string> ticksX, ticksY, titles;
    for (const Element& e : elements) {
        const std::string cls = e.attributes.count("class") ? e.attributes.at("class") : "";
        if (cls == "plot-area") area = &e;
        if (cls == "tick-x") ticksX.push_back(e.text);
        if (cls == "tick-y") ticksY.push_back(e.text);
        if (cls == "chart-title" || cls == "axis-title-x" || cls == "axis-title-y") titles.push_back(e.text);
    }
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(ticksX, (std::vector<std::string>{"-4", "-2", "0", "2", "4"}));
    EXPECT_EQ(ticksY, (std::vector<std::string>{"16", "18", "20", "22", "24"}));
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NE(titles[0].find("Hob generation"), std::string::npos) << titles[0];
    EXPECT_EQ(titles[1], "x [mm]");
    const double left = std::stod(area->attributes.at("x")), top = std::stod(area->attributes.at("y")),
                 width = std::stod(area->attributes.at("width")), height = std::stod(area->attributes.at("height"));
    const double xMin = -4, xMax = 4, yMin = 16, yMax = 24;
    // the fit's square window stays square in the picture
    EXPECT_EQ(width, height);
    EXPECT_NE(
        chart.find("\"xAxis\":{\"minimum\":-4,\"maximum\":4,\"majorUnit\":2},\"yAxis\":{\"minimum\":16,\"maximum\":24"),
        std::string::npos)
        << chart;

    // the series drawn, in series order: 1 and 2, and the series of the workbook's chart design
    // (the gear's circles, the pitch sector, the over-ball parts, the measuring circles); 7 is
    // filtered
    std::vector<int> drawn;
    std::map<int, std::vector<const Element*>> lines;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (e.name == "g" && e.attributes.count("data-series"))
            drawn.push_back(std::stoi(e.attributes.at("data-series")));
        if ((e.name == "polyline" || e.name == "circle") && e.parent >= 0 &&
            elements[static_cast<size_t>(e.parent)].attributes.count("data-series"))
            lines[std::stoi(elements[static_cast<size_t>(e.parent)].attributes.at("data-series"))].push_back(&e);
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_NE(chart.find("{\"index\":7,\"filtered\":true,"), std::string::npos) << chart;

    const std::string saved = fileBytes(book);
    for (int series : {1, 2, 3, 5}) {
        SCOPED_TRACE(series);
        const size_t at = chart.find("{\"index\":" + std::to_string(series) + ",");
        ASSERT_NE(at, std::string::npos) << chart;
        const size_t xAt = chart.find("\"xValues\":", at), yAt = chart.find("\"values\":", xAt);
        const std::string sheet = jsonField(chart, xAt, "sheet");
        const std::vector<double> xs = savedRange(saved, sheet, jsonField(chart, xAt, "range")),
                                  ys =
                                      savedRange(saved, jsonField(chart, yAt, "sheet"), jsonField(chart, yAt, "range"));
        ASSERT_EQ(xs.size(), ys.size());
        // the runs of points with a number in both cells, each scaled to the plot area
        std::vector<std::vector<std::pair<double, double>>> runs(1);
        for (size_t i = 0; i < xs.size(); ++i) {
            if (std::isfinite(xs[i]) && std::isfinite(ys[i])) {
                runs.back().emplace_back(left + (xs[i] - xMin) / (xMax - xMin) * width,
                                         top + height - (ys[i] - yMin) / (yMax - yMin) * height);
            } else if (!runs.back().empty()) {
                runs.emplace_back();
            }
        }
        if (runs.back().empty()) runs.pop_back();
        ASSERT_FALSE(runs.empty());
        ASSERT_EQ(lines[series].size(), runs.size());
        for (size_t k = 0; k < runs.size(); ++k) {
            const Element& e = *lines[series][k];
            const auto points = e.name == "polyline"
                                    ? pointsOf(e.attributes.at("points"))
                                    : std::vector<std::pair<double, double>>{
                                          {std::stod(e.attributes.at("cx")), std::stod(e.attributes.at("cy"))}};
            ASSERT_EQ(points.size(), runs[k].size()) << k;
            EXPECT_EQ(e.name, runs[k].size() == 1 ? "circle" : "polyline");
            for (size_t i = 0; i < points.size(); ++i) {
                EXPECT_NEAR(points[i].first, runs[k][i].first, 1e-9 * width) << k << " " << i;
                EXPECT_NEAR(points[i].second, runs[k][i].second, 1e-9 * height) << k << " " << i;
            }
        }
    }
    // without a file, the picture is printed; an unknown chart is refused
    const Outcome printed = runScript("plot_printed.zel", std::string(kGear) +
                                                              "select wsHobGeneration\ncall runHobGeneration\n"
                                                              "plot wsHobGeneration 1\nplot wsChamferX 3\n");
    EXPECT_EQ(printed.status, 1);
    EXPECT_NE(printed.out.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << printed.out;
    EXPECT_NE(printed.out.find("plot_printed.zel:21: the sheet 'wsChamferX' has no chart '3'"), std::string::npos)
        << printed.out;
}

// ---- the demo's charts against their source cells ----------------------------------------------
struct ChartRef {
    const char* sheet;
    int number;
};
// Every chart of the workbook.
constexpr ChartRef kCharts[] = {
    {"wsHobGeneration", 1},
    {"wsChamferZ", 1},
    {"wsChamferZCoordinates", 1},
    {"wsChamferX", 1},
    {"wsChamferX", 2},
    {"wsChamferXCoordinates", 1},
    {"wsChamferB", 1},
    {"wsChamferBCoordinates", 1},
    {"wsSemitopGeneration", 1},
    {"wsSemitopCoordinates", 1},
    {"wsHobProfileCheck", 1},
};

struct SeriesSource {
    int index = 0;
    bool filtered = false;
    std::vector<double> xs, ys;
};
// The series of a chart as `state chart` tells them, with their cells' values from the saved book.
std::vector<SeriesSource> seriesOf(const std::string& chartJson, const std::string& book) {
    std::vector<SeriesSource> out;
    for (size_t at = chartJson.find("{\"index\":"); at != std::string::npos;
         at = chartJson.find("{\"index\":", at + 1)) {
        SeriesSource s;
        s.index = std::stoi(jsonField(chartJson, at, "index"));
        s.filtered = jsonField(chartJson, at, "filtered") == "true";
        const size_t xAt = chartJson.find("\"xValues\":", at), yAt = chartJson.find("\"values\":", xAt);
        if (chartJson.compare(xAt + 10, 4, "null") != 0)
            s.xs = savedRange(book, jsonField(chartJson, xAt, "sheet"), jsonField(chartJson, xAt, "range"));
        if (chartJson.compare(yAt + 9, 4, "null") != 0)
            s.ys = savedRange(book, jsonField(chartJson, yAt, "sheet"), jsonField(chartJson, yAt, "range"));
        if (s.xs.empty())
            for (size_t i = 0; i < s.ys.size(); ++i) s.xs.push_back(static_cast<double>(i + 1));
        out.push_back(s);
    }
    return out;
}

// The runs of points with a number in both cells.
std::vector<std::vector<std::pair<double, double>>> runsOf(const SeriesSource& s) {
    std::vector<std::vector<std::pair<double, double>>> runs(1);
    for (size_t i = 0; i < s.ys.size(); ++i) {
        const double x = i < s.xs.size() ? s.xs[i] : NAN;
        if (std::isfinite(x) && std::isfinite(s.ys[i]))
            runs.back().emplace_back(x, s.ys[i]);
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

// Whether points lie on one circle: at least 8, all at one distance from their middle.
bool circle(const std::vector<std::pair<double, double>>& points) {
    if (points.size() < 8) return false;
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (const auto& [x, y] : points)
        xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    const double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2, r = (xMax - xMin) / 2;
    if (!(r > 0) || std::fabs((yMax - yMin) / 2 - r) > 1e-9 * r) return false;
    for (const auto& [x, y] : points)
        if (std::fabs(std::hypot(x - cx, y - cy) - r) > 1e-6 * r) return false;
    return true;
}

double attribute(const Element& e, const std::string& name) { return std::stod(e.attributes.at(name)); }

// The demo draws every chart its calculations filled, before it loads the saved job back: the same
// job played as a script and stopped there tells the charts' series and their cells, which every
// picture must show: the shown series in the colour of their number, at one scale on both axes
// (every chart's axes are lengths), so that a circle of the data is a circle of the picture, each
// named in the legend.
TEST(ZelworkPlot, TheDemoDrawsEveryChartItFilledFromItsSourceCells) {
    TempFolder dir("plot");
    ASSERT_FALSE(dir.path.empty());
    const Outcome demo = zelworkIn(dir.path, "demo --out nc --plots charts");
    ASSERT_EQ(demo.status, 0) << demo.out;
    // the NC file is the demo's as ever
    EXPECT_EQ(fileBytes(dir.path / "nc" / "O1234.txt"),
              fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));

    const Outcome script = zelwork("demo --script", "2>/dev/null");
    ASSERT_EQ(script.status, 0);
    const size_t cut = script.out.find("# the job saved into the job database");
    ASSERT_NE(cut, std::string::npos);
    std::string job = script.out.substr(0, cut) + "save book.json\n";
    for (const ChartRef& c : kCharts)
        job += std::string("state chart ") + c.sheet + " " + std::to_string(c.number) + "\n";
    fs::create_directory(dir.path / "job");
    std::ofstream(dir.path / "job" / "job.zel") << job;
    const Outcome states = zelworkIn(dir.path / "job", "run job.zel");
    ASSERT_EQ(states.status, 0) << states.out;
    const std::string book = fileBytes(dir.path / "job" / "book.json");
    std::vector<std::string> chartLines;
    for (size_t at = states.out.find("{\"name\":"); at != std::string::npos;
         at = states.out.find("\n{\"name\":", at + 1)) {
        if (states.out[at] == '\n') ++at;
        chartLines.push_back(states.out.substr(at, states.out.find('\n', at) - at));
    }
    ASSERT_EQ(chartLines.size(), std::size(kCharts)) << states.out;

    std::vector<std::string> expected, written;
    for (const auto& entry : fs::directory_iterator(dir.path / "charts"))
        written.push_back(entry.path().filename().string());
    std::map<int, std::string> colours;  // series number -> its colour, in every picture
    size_t circles = 0;
    for (size_t c = 0; c < std::size(kCharts); ++c) {
        const std::string name = std::string(kCharts[c].sheet) + "-" + std::to_string(kCharts[c].number) + ".svg";
        SCOPED_TRACE(name);
        const std::vector<SeriesSource> series = seriesOf(chartLines[c], book);
        std::vector<const SeriesSource*> shown;
        bool filled = false;
        for (const SeriesSource& s : series) {
            if (s.filtered || s.ys.empty()) continue;
            shown.push_back(&s);
            filled = filled || !runsOf(s).empty();
        }
        if (!filled) {
            EXPECT_FALSE(fs::exists(dir.path / "charts" / name));
            continue;
        }
        expected.push_back(name);
        std::vector<Element> elements;
        const std::string doc = fileBytes(dir.path / "charts" / name);
        ASSERT_EQ(parseXml(doc, elements), "") << doc.substr(0, 500);

        const Element* area = nullptr;
        std::map<int, std::vector<const Element*>> lines;
        std::map<int, std::string> stroke, legend;
        std::vector<int> drawn;
        for (const Element& e : elements) {
            if (e.attributes.count("class") && e.attributes.at("class") == "plot-area") area = &e;
            if (e.name == "g" && e.attributes.count("data-series")) {
                drawn.push_back(std::stoi(e.attributes.at("data-series")));
                stroke[drawn.back()] = e.attributes.at("stroke");
            }
            if (e.name == "text" && e.parent >= 0 &&
                elements[static_cast<size_t>(e.parent)].attributes.count("data-legend"))
                legend[std::stoi(elements[static_cast<size_t>(e.parent)].attributes.at("data-legend"))] = e.text;
            if ((e.name == "polyline" || e.name == "circle") && e.parent >= 0 &&
                elements[static_cast<size_t>(e.parent)].attributes.count("data-series"))
                lines[std::stoi(elements[static_cast<size_t>(e.parent)].attributes.at("data-series"))].push_back(&e);
        }
        ASSERT_NE(area, nullptr);
        const double left = attribute(*area, "x"), top = attribute(*area, "y"), width = attribute(*area, "width"),
                     height = attribute(*area, "height");
        const double xMin = attribute(*area, "data-x-min"), xMax = attribute(*area, "data-x-max"),
                     yMin = attribute(*area, "data-y-min"), yMax = attribute(*area, "data-y-max");
        // one scale: as many pixels to the millimetre across as up
        EXPECT_NEAR(width / (xMax - xMin), height / (yMax - yMin), 1e-9 * width / (xMax - xMin));

        std::vector<int> shownNumbers;
        for (const SeriesSource* s : shown) shownNumbers.push_back(s->index);
        EXPECT_EQ(drawn, shownNumbers);
        for (const SeriesSource* s : shown) {
            SCOPED_TRACE(s->index);
            // named in the legend, in its own colour wherever it is drawn
            EXPECT_FALSE(legend[s->index].empty());
            if (colours.count(s->index)) {
                EXPECT_EQ(stroke[s->index], colours[s->index]);
            }
            colours[s->index] = stroke[s->index];
            const auto runs = runsOf(*s);
            ASSERT_EQ(lines[s->index].size(), runs.size());
            for (size_t k = 0; k < runs.size(); ++k) {
                const Element& e = *lines[s->index][k];
                const auto points =
                    e.name == "polyline"
                        ? pointsOf(e.attributes.at("points"))
                        : std::vector<std::pair<double, double>>{{attribute(e, "cx"), attribute(e, "cy")}};
                ASSERT_EQ(points.size(), runs[k].size()) << k;
                double pxMin = INFINITY, pxMax = -INFINITY, pyMin = INFINITY, pyMax = -INFINITY;
                for (size_t i = 0; i < points.size(); ++i) {
                    EXPECT_NEAR(points[i].first, left + (runs[k][i].first - xMin) / (xMax - xMin) * width,
                                1e-9 * width);
                    EXPECT_NEAR(points[i].second, top + height - (runs[k][i].second - yMin) / (yMax - yMin) * height,
                                1e-9 * height);
                    pxMin = std::min(pxMin, points[i].first), pxMax = std::max(pxMax, points[i].first);
                    pyMin = std::min(pyMin, points[i].second), pyMax = std::max(pyMax, points[i].second);
                }
                if (circle(runs[k])) {
                    ++circles;
                    EXPECT_NEAR(pxMax - pxMin, pyMax - pyMin, 1e-6 * (pxMax - pxMin)) << "a circle drawn as an ellipse";
                }
            }
        }
        // the legend names the shown series and no other
        EXPECT_EQ(legend.size(), shown.size());
    }
    // the radial approach's ball circles at least
    EXPECT_GT(circles, 0u);
    // one colour a series number
    std::set<std::string> distinct;
    for (const auto& [n, colour] : colours) distinct.insert(colour);
    EXPECT_EQ(distinct.size(), colours.size());
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    // every chart the job fills: the hob generation's, the profile check's, the six process charts
    // and both semitopping charts
    EXPECT_EQ(expected.size(), 10u);
    EXPECT_TRUE(std::count(expected.begin(), expected.end(), "wsSemitopGeneration-1.svg") == 1 &&
                std::count(expected.begin(), expected.end(), "wsSemitopCoordinates-1.svg") == 1);
    EXPECT_NE(demo.out.find("drawn into charts ... " + std::to_string(expected.size()) + " SVG files\n"),
              std::string::npos)
        << demo.out;
}

// A series keeps its colour when the others are hidden, and the legend follows what is shown.
TEST(ZelworkPlot, ASeriesKeepsItsColourWhenOthersAreHidden) {
    TempFolder dir("plot");
    ASSERT_FALSE(dir.path.empty());
    const fs::path all = dir.path / "all.svg", some = dir.path / "some.svg";
    const Outcome r = runScript("plot_colours.zel", std::string(kGear) +
                                                        "select wsHobGeneration\ncall runHobGeneration\n"
                                                        "plot wsHobGeneration 1 " +
                                                        all.string() +
                                                        "\n"
                                                        "call wsHobGeneration.switchRackAndProfileSeries\n"
                                                        "plot wsHobGeneration 1 " +
                                                        some.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    auto seriesAndLegend = [](const fs::path& file) {
        std::vector<Element> elements;
        EXPECT_EQ(parseXml(fileBytes(file), elements), "");
        std::map<int, std::string> stroke, legend;
        for (const Element& e : elements) {
            if (e.name == "g" && e.attributes.count("data-series"))
                stroke[std::stoi(e.attributes.at("data-series"))] = e.attributes.at("stroke");
            if (e.name == "text" && e.parent >= 0 &&
                elements[static_cast<size_t>(e.parent)].attributes.count("data-legend"))
                legend[std::stoi(elements[static_cast<size_t>(e.parent)].attributes.at("data-legend"))] = e.text;
        }
        return std::make_pair(stroke, legend);
    };
    const auto [before, legendBefore] = seriesAndLegend(all);
    const auto [after, legendAfter] = seriesAndLegend(some);
    // the rack (1), the generated profile (2) and the involute tooth space (7) among the shown
    EXPECT_EQ(legendBefore.at(1), "hob rack at its rolling positions");
    EXPECT_EQ(legendBefore.at(2), "generated tooth profile");
    EXPECT_EQ(legendBefore.at(7), "involute tooth space");
    // hiding the rack takes it, and only it, out of the legend and the picture; every other series
    // keeps its colour
    auto legendWithoutRack = legendBefore;
    legendWithoutRack.erase(1);
    EXPECT_EQ(legendAfter, legendWithoutRack);
    auto withoutRack = before;
    withoutRack.erase(1);
    EXPECT_EQ(after, withoutRack);
    ASSERT_TRUE(after.count(2) && after.count(7));
    EXPECT_NE(before.at(1), before.at(2));
}

// What `plot` and `demo --plots` refuse, each with its reason and a failing exit, leaving what
// stands at the name as it was.
TEST(ZelworkPlot, RefusesWhatItCannotDrawOrWrite) {
    TempFolder dir("plot");
    ASSERT_FALSE(dir.path.empty());
    const std::string drawn = std::string(kGear) + "select wsHobGeneration\ncall runHobGeneration\n";
    struct Case {
        const char* what;
        std::string script;
        std::string message;
        const char* file;  // a file that must not appear
    };
    const std::vector<Case> cases = {
        {"an empty chart into a file", "plot wsChamferX 2 " + (dir.path / "empty.svg").string() + "\n",
         "the chart 'グラフ 2' of wsChamferX has nothing to draw", "empty.svg"},
        {"an empty chart printed", "plot wsHobProfileCheck 1\n",
         "the chart 'グラフ 1' of wsHobProfileCheck has nothing to draw", ""},
        {"a file name that is no .svg", drawn + "plot wsHobGeneration 1 " + (dir.path / "hob.png").string() + "\n",
         "the picture's file name must end in .svg: " + (dir.path / "hob.png").string(), "hob.png"},
        {"a folder at the name", drawn + "plot wsHobGeneration 1 " + dir.path.string() + "/sub.svg\n",
         "cannot write " + dir.path.string() + "/sub.svg: it is a folder", ""},
    };
    fs::create_directory(dir.path / "sub.svg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = runScript("plot_refused.zel", c.script);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("<svg"), std::string::npos) << "no picture is printed";
        if (*c.file) {
            EXPECT_FALSE(fs::exists(dir.path / c.file));
        }
    }
    // --plots with an empty folder name is refused before anything runs
    const Outcome empty = zelworkIn(dir.path, "demo --out nc --plots ''");
    EXPECT_EQ(empty.status, 2) << empty.out;
    EXPECT_NE(empty.out.find("demo --plots needs a folder name, not an empty one"), std::string::npos) << empty.out;
    EXPECT_FALSE(fs::exists(dir.path / "nc"));

    // a named pipe at the name: refused at once, never opened (opening it would wait for a reader)
    ASSERT_EQ(mkfifo((dir.path / "pipe.svg").c_str(), 0600), 0);
    std::ofstream(dir.path / "pipe.zel") << drawn << "plot wsHobGeneration 1 pipe.svg\n";
    const Outcome pipe = zelworkIn(dir.path, "run pipe.zel", "2>&1", "timeout 120 ");
    EXPECT_EQ(pipe.status, 1) << pipe.out;
    EXPECT_NE(pipe.out.find("cannot write pipe.svg: it is not a regular file"), std::string::npos) << pipe.out;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir.path / "pipe.svg")));

    // a link at the name is replaced by the picture, its target keeps what it held
    std::ofstream(dir.path / "target.txt") << "kept";
    fs::create_symlink("target.txt", dir.path / "link.svg");
    std::ofstream(dir.path / "link.zel") << drawn << "plot wsHobGeneration 1 link.svg\n";
    const Outcome link = zelworkIn(dir.path, "run link.zel");
    EXPECT_EQ(link.status, 0) << link.out;
    EXPECT_EQ(fileBytes(dir.path / "target.txt"), "kept");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path / "link.svg")));
    EXPECT_EQ(fileBytes(dir.path / "link.svg").rfind("<?xml", 0), 0u);

    // a disk that fills up (a file size limit of 1 KiB, its signal ignored): the earlier picture
    // stays whole and no temporary file is left
    std::ofstream(dir.path / "full.svg") << "the earlier picture";
    std::ofstream(dir.path / "full.zel") << drawn << "plot wsHobGeneration 1 full.svg\n";
    const Outcome full = zelworkIn(dir.path, "run full.zel", "2>&1", "trap '' XFSZ; ulimit -f 2; ");
    EXPECT_EQ(full.status, 1) << full.out;
    EXPECT_NE(full.out.find("cannot write full.svg: File too large"), std::string::npos) << full.out;
    EXPECT_EQ(fileBytes(dir.path / "full.svg"), "the earlier picture");
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().rfind(".zelwork-", 0), std::string::npos) << entry.path();
}

// Values at the ends of the number range in a series still give a picture of finite coordinates.
TEST(ZelworkPlot, ValuesAtTheEndsOfTheNumberRangeGiveFiniteCoordinates) {
    TempFolder dir("plot");
    ASSERT_FALSE(dir.path.empty());
    const fs::path svg = dir.path / "far.svg";
    const Outcome r =
        runScript("plot_far.zel", std::string(kGear) +
                                      "select wsHobGeneration\ncall runHobGeneration\n"
                                      "put wsHobGenerationData F4 1e308\nput wsHobGenerationData G4 -1e308\n"
                                      "put wsHobGenerationData F5 -1.7976931348623157e308\n"
                                      "put wsHobGenerationData G5 1.7976931348623157e308\n"
                                      "plot wsHobGeneration 1 " +
                                      svg.string() +
                                      "\n"
                                      "call wsHobGeneration.fitGearChart\n"
                                      "plot wsHobGeneration 1 " +
                                      svg.string() + ".fit.svg\n");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const fs::path& file : {svg, fs::path(svg.string() + ".fit.svg")}) {
        SCOPED_TRACE(file.string());
        std::vector<Element> elements;
        ASSERT_EQ(parseXml(fileBytes(file), elements), "");
        size_t numbers = 0;
        for (const Element& e : elements) {
            for (const auto& [name, value] : e.attributes) {
                if (name != "x" && name != "y" && name != "cx" && name != "cy" && name != "x1" && name != "x2" &&
                    name != "y1" && name != "y2" && name != "width" && name != "height" && name != "points")
                    continue;
                if (value.back() == '%') continue;
                std::istringstream in(value);
                for (std::string word; std::getline(in, word, ' ');) {
                    for (char& ch : word) ch = ch == ',' ? ' ' : ch;
                    std::istringstream pair(word);
                    for (std::string v; pair >> v; ++numbers) {
                        char* end = nullptr;
                        const double d = std::strtod(v.c_str(), &end);
                        EXPECT_TRUE(*end == '\0' && std::isfinite(d) && std::fabs(d) < 1e12) << name << "=" << v;
                    }
                }
            }
        }
        EXPECT_GT(numbers, 100u);
    }
}

}  // namespace
