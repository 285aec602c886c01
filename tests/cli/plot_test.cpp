// Charts drawn by zelwork: `plot` of the hob generation's chart after its fit and a series
// switch, against the series' source cells and the axes the fit set; and every chart of the demo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/zelwork.hpp"
#include "zelcore/a1.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::Outcome;
using zel::test::TempFolder;
using zel::test::zelwork;

std::string fileText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// ---- a small checker of well-formed XML --------------------------------------------------------
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // its own character data, entities replaced
    int parent = -1;
};

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.'; }

// Replaces the entity at text[i] ('&'); false when it is not one XML knows.
bool entity(const std::string& text, size_t& i, std::string& out) {
    const size_t end = text.find(';', i);
    if (end == std::string::npos || end - i > 10) return false;
    const std::string name = text.substr(i + 1, end - i - 1);
    static const std::map<std::string, std::string> known = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (auto it = known.find(name); it != known.end()) out += it->second;
    else if (name.size() > 1 && name[0] == '#') out += '?';  // a character reference
    else return false;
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
            if (open.empty() || elements[static_cast<size_t>(open.back())].name != name) return "</" + name + "> closes nothing";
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
// The number in a cell of a sheet (NaN when the cell holds no number).
double savedNumber(const std::string& book, const std::string& sheet, const std::string& cell) {
    const size_t at = book.find("{\"codeName\":\"" + sheet + "\"");
    if (at == std::string::npos) return NAN;
    const size_t end = book.find("\n {\"codeName\"", at + 1);
    const std::string key = "\"" + cell + "\":";
    size_t k = book.find("," + key, at);
    if (k == std::string::npos || k > end) k = book.find("{" + key, at);
    if (k == std::string::npos || k > end) return NAN;
    const char* p = book.c_str() + k + 1 + key.size();
    char* stop = nullptr;
    const double v = std::strtod(p, &stop);
    return stop == p ? NAN : v;
}

std::vector<double> savedRange(const std::string& book, const std::string& sheet, const std::string& range) {
    std::vector<double> out;
    const auto r = zel::a1::parse(range);
    if (!r) return out;
    for (int64_t row = r->row1; row <= r->row2; ++row)
        for (int64_t col = r->column1; col <= r->column2; ++col)
            out.push_back(savedNumber(book, sheet, zel::a1::format(zel::host::CellRange{row, col, row, col})));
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
    "put wsHobGeneration C9 歯直転位係数\nput wsHobGeneration C10 0\nput wsHobGeneration C11 0\nput wsHobGeneration C12 0\n"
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
    const std::string doc = fileText(svg);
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
    EXPECT_NE(chart.find("\"xAxis\":{\"minimum\":-4,\"maximum\":4,\"majorUnit\":2},\"yAxis\":{\"minimum\":16,\"maximum\":24"),
              std::string::npos)
        << chart;

    // the series drawn, in series order: 1 and 2, and the series of the workbook's chart design
    // (the gear's circles, the pitch sector, the over-ball parts, the measuring circles); 7 is
    // filtered
    std::vector<int> drawn;
    std::map<int, std::vector<const Element*>> lines;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (e.name == "g" && e.attributes.count("data-series")) drawn.push_back(std::stoi(e.attributes.at("data-series")));
        if ((e.name == "polyline" || e.name == "circle") && e.parent >= 0 &&
            elements[static_cast<size_t>(e.parent)].attributes.count("data-series"))
            lines[std::stoi(elements[static_cast<size_t>(e.parent)].attributes.at("data-series"))].push_back(&e);
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_NE(chart.find("{\"index\":7,\"filtered\":true,"), std::string::npos) << chart;

    const std::string saved = fileText(book);
    for (int series : {1, 2, 3, 5}) {
        SCOPED_TRACE(series);
        const size_t at = chart.find("{\"index\":" + std::to_string(series) + ",");
        ASSERT_NE(at, std::string::npos) << chart;
        const size_t xAt = chart.find("\"xValues\":", at), yAt = chart.find("\"values\":", xAt);
        const std::string sheet = jsonField(chart, xAt, "sheet");
        const std::vector<double> xs = savedRange(saved, sheet, jsonField(chart, xAt, "range")),
                                  ys = savedRange(saved, jsonField(chart, yAt, "sheet"), jsonField(chart, yAt, "range"));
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
    const Outcome printed = zelwork("run -", "2>&1 <<'EOF'\nplot wsChamferX 2\nplot wsChamferX 3\nEOF");
    EXPECT_EQ(printed.status, 1);
    EXPECT_NE(printed.out.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << printed.out;
    EXPECT_NE(printed.out.find("stdin:2: the sheet 'wsChamferX' has no chart '3'"), std::string::npos) << printed.out;
}

// The demo draws the charts its calculations filled before it loads the saved job back.
TEST(ZelworkPlot, TheDemoDrawsEveryChartItFilled) {
    TempFolder dir("plot");
    ASSERT_FALSE(dir.path.empty());
    const Outcome r = zelwork("demo --out '" + (dir.path / "nc").string() + "' --plots '" + (dir.path / "charts").string() + "'",
                              "2>&1 >/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("drawn into " + (dir.path / "charts").string() + " ... 10 SVG files\n"), std::string::npos) << r.out;
    const std::vector<std::string> expected = {
        "wsChamferB-1.svg", "wsChamferBCoordinates-1.svg", "wsChamferX-1.svg",      "wsChamferXCoordinates-1.svg",
        "wsChamferZ-1.svg", "wsChamferZCoordinates-1.svg", "wsHobGeneration-1.svg",      "wsHobProfileCheck-1.svg",
        "wsSemitopCoordinates-1.svg", "wsSemitopGeneration-1.svg",
    };
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir.path / "charts")) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    for (const std::string& name : written) {
        SCOPED_TRACE(name);
        std::vector<Element> elements;
        EXPECT_EQ(parseXml(fileText(dir.path / "charts" / name), elements), "");
        size_t lines = 0;
        for (const Element& e : elements) lines += e.name == "polyline" ? 1 : 0;
        EXPECT_GT(lines, 0u);
    }
    // the NC file is the demo's as ever
    EXPECT_EQ(fileText(dir.path / "nc" / "O1234.txt"), fileText(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));
}

}  // namespace
