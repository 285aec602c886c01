#include "cli/plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "cli/values.hpp"

namespace zel::cli {

namespace {

// What each chart of the workbook shows: its title and the titles of its axes (X across, Y up).
// The workbook's charts carry no such texts of their own in this host; the names are ours.
struct ChartTitles {
    std::string_view sheet, chart;
    std::string_view title, xAxis, yAxis;
};
constexpr ChartTitles kTitles[] = {
    {"wsHobGeneration", "グラフ 1", "Hob generation: the generated tooth profile and the hob rack", "x [mm]",
     "y [mm] from the gear centre"},
    {"wsChamferZ", "グラフ 1", "Axial-approach chamfer: the cutter paths and outlines in the tooth plane", "x [mm]",
     "y [mm] from the gear centre"},
    {"wsChamferZCoordinates", "グラフ 1", "Axial-approach chamfer: the coordinate tables and the cutter outlines",
     "Y [mm]", "X [mm]"},
    {"wsChamferX", "グラフ 1", "Radial-approach chamfer: the paths of both flanks", "x [mm]",
     "y [mm] from the gear centre"},
    {"wsChamferX", "グラフ 2", "Radial-approach chamfer: the section at the axial position", "x [mm]", "y [mm]"},
    {"wsChamferXCoordinates", "グラフ 1", "Radial-approach chamfer: the paths of the coordinate tables", "x [mm]",
     "y [mm]"},
    {"wsChamferB", "グラフ 1", "Ball deburring: the ball paths and the end-mill outlines in the tooth plane", "x [mm]",
     "y [mm] from the gear centre"},
    {"wsChamferBCoordinates", "グラフ 1", "Ball deburring: the coordinate tables and the end-mill outlines", "Y [mm]",
     "X [mm]"},
    {"wsSemitopGeneration", "グラフ 1", "Semitopping: the chamfer point on the tooth tip", "x [mm]", "y [mm]"},
    {"wsSemitopCoordinates", "グラフ 1", "Semitopping: the tool position and its mirror", "x [mm]", "y [mm]"},
    {"wsHobProfileCheck", "グラフ 1", "Hob profile check", "x [mm]", "y [mm]"},
};

// The picture: its size and the plot area's margins (pixels).
constexpr double kWidth = 720, kHeight = 540;
constexpr double kLeft = 80, kRight = 30, kTop = 50, kBottom = 70;
// At most this many grid lines an axis (a major unit too small for its span draws none).
constexpr double kMaxGridLines = 200;
// A grid line stays on an axis's end though the end divided by the unit is a hair off a whole
// number (in units).
constexpr double kGridSnap = 1e-9;
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b",
                                    "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

std::string xmlText(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
    return out;
}

const standin::Sheet* sheetNamed(const standin::Workbook& workbook, std::string_view codeName) {
    for (const auto& s : workbook.sheets())
        if (s->codeName() == codeName) return s.get();
    return nullptr;
}

// The numbers of a bound range as its cells hold them now (as the chart shows them); NaN where a
// cell is empty or not a number.
std::vector<double> boundNumbers(const standin::Workbook& workbook, const standin::SeriesBinding& binding) {
    std::vector<double> out;
    const standin::Sheet* sheet = sheetNamed(workbook, binding.sheetCodeName);
    if (!sheet) return out;
    std::vector<host::CellValue> cells;
    if (sheet->block(binding.range, cells) != host::kOk) return out;
    out.reserve(cells.size());
    for (const auto& c : cells) out.push_back(c.kind == host::CellKind::Number ? c.number : std::nan(""));
    return out;
}

struct Point {
    double x, y;
};

// The points of a series: X from its X values (1, 2, 3 ... without them), Y from its values.
std::vector<Point> seriesPoints(const standin::Workbook& workbook, const standin::Series& s) {
    const std::vector<double> ys = boundNumbers(workbook, s.values);
    std::vector<double> xs;
    if (!s.xValues.sheetCodeName.empty()) xs = boundNumbers(workbook, s.xValues);
    std::vector<Point> out;
    for (size_t i = 0; i < ys.size(); ++i) {
        const double x = s.xValues.sheetCodeName.empty() ? static_cast<double>(i + 1)
                         : i < xs.size()                 ? xs[i]
                                                         : std::nan("");
        out.push_back({x, ys[i]});
    }
    return out;
}

bool shown(const standin::Series& s) { return !s.filtered && !s.values.sheetCodeName.empty(); }

bool usable(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An axis as drawn: the chart's scale where it is set, else the data's range.
struct Axis {
    double minimum = 0, maximum = 1, unit = 0;
};

Axis axisOf(const host::AxisScale& scale, double dataMin, double dataMax) {
    Axis a;
    if (scale.maximumScale > scale.minimumScale) {
        a.minimum = scale.minimumScale;
        a.maximum = scale.maximumScale;
    } else if (dataMax >= dataMin) {
        const double pad = dataMax > dataMin ? (dataMax - dataMin) * 0.05 : 1.0;
        a.minimum = dataMin - pad;
        a.maximum = dataMax + pad;
    }
    a.unit = scale.majorUnit > 0 ? scale.majorUnit : 0;
    if (a.unit == 0) {
        // a round step of about a tenth of the span: 1, 2 or 5 times a power of ten
        const double raw = (a.maximum - a.minimum) / 10, power = std::pow(10.0, std::floor(std::log10(raw)));
        a.unit = raw / power < 2 ? power : raw / power < 5 ? 2 * power : 5 * power;
    }
    return a;
}

std::string number(double x) { return exactNumber(x); }

}  // namespace

standin::Chart* findChart(standin::Sheet& sheet, const std::string& name) {
    if (standin::Chart* c = sheet.chartNamed(name)) return c;
    char* end = nullptr;
    const long n = std::strtol(name.c_str(), &end, 10);
    if (name.empty() || !end || *end || n < 1 || n > sheet.chartCount()) return nullptr;
    return dynamic_cast<standin::Chart*>(sheet.chartByIndex(static_cast<int32_t>(n)));
}

bool chartFilled(const standin::Workbook& workbook, const standin::Chart& chart) {
    for (int32_t n = 1; n <= chart.seriesCount(); ++n) {
        const standin::Series* s = chart.series(n);
        if (!s || !shown(*s)) continue;
        for (const Point& p : seriesPoints(workbook, *s))
            if (usable(p)) return true;
    }
    return false;
}

std::string chartSvg(const standin::Workbook& workbook, const standin::Sheet& sheet, const standin::Chart& chart) {
    std::string title = sheet.tabName() + " " + chart.name(), xTitle = "X", yTitle = "Y";
    for (const ChartTitles& t : kTitles) {
        if (t.sheet == sheet.codeName() && t.chart == chart.name()) {
            title = std::string(t.title);
            xTitle = std::string(t.xAxis);
            yTitle = std::string(t.yAxis);
        }
    }

    // the series to draw, in series order, and the data's range for an axis without a scale
    std::vector<std::pair<int32_t, std::vector<Point>>> drawn;
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (int32_t n = 1; n <= chart.seriesCount(); ++n) {
        const standin::Series* s = chart.series(n);
        if (!s || !shown(*s)) continue;
        auto points = seriesPoints(workbook, *s);
        for (const Point& p : points) {
            if (!usable(p)) continue;
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
        }
        drawn.emplace_back(n, std::move(points));
    }
    const Axis ax = axisOf(chart.axis(1), xMin, xMax), ay = axisOf(chart.axis(2), yMin, yMax);
    const double w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
    auto px = [&](double x) { return kLeft + (x - ax.minimum) / (ax.maximum - ax.minimum) * w; };
    auto py = [&](double y) { return kTop + h - (y - ay.minimum) / (ay.maximum - ay.minimum) * h; };

    std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) +
         "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    o += "<title>" + xmlText(title) + "</title>\n";
    o += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    o += "<defs><clipPath id=\"plot\"><rect x=\"" + number(kLeft) + "\" y=\"" + number(kTop) + "\" width=\"" + number(w) +
         "\" height=\"" + number(h) + "\"/></clipPath></defs>\n";
    o += "<text class=\"chart-title\" x=\"" + number(kWidth / 2) + "\" y=\"28\" text-anchor=\"middle\" font-size=\"15\">" +
         xmlText(title) + "</text>\n";

    // the grid at every major unit, with its values
    auto grid = [&](const Axis& a, bool across) {
        const double first = std::ceil(a.minimum / a.unit - kGridSnap), last = std::floor(a.maximum / a.unit + kGridSnap);
        if (!(last - first < kMaxGridLines) || !(last >= first)) return;
        const int lines = static_cast<int>(last - first) + 1;
        for (int k = 0; k < lines; ++k) {
            const double v = (first + k) * a.unit;
            if (across) {
                const double x = px(v);
                o += "<line class=\"grid-x\" x1=\"" + number(x) + "\" y1=\"" + number(kTop) + "\" x2=\"" + number(x) +
                     "\" y2=\"" + number(kTop + h) + "\" stroke=\"#dddddd\"/>\n";
                o += "<text class=\"tick-x\" x=\"" + number(x) + "\" y=\"" + number(kTop + h + 16) +
                     "\" text-anchor=\"middle\">" + formatNumber(v) + "</text>\n";
            } else {
                const double y = py(v);
                o += "<line class=\"grid-y\" x1=\"" + number(kLeft) + "\" y1=\"" + number(y) + "\" x2=\"" +
                     number(kLeft + w) + "\" y2=\"" + number(y) + "\" stroke=\"#dddddd\"/>\n";
                o += "<text class=\"tick-y\" x=\"" + number(kLeft - 6) + "\" y=\"" + number(y + 4) +
                     "\" text-anchor=\"end\">" + formatNumber(v) + "</text>\n";
            }
        }
    };
    grid(ax, true);
    grid(ay, false);
    o += "<rect class=\"plot-area\" x=\"" + number(kLeft) + "\" y=\"" + number(kTop) + "\" width=\"" + number(w) +
         "\" height=\"" + number(h) + "\" fill=\"none\" stroke=\"black\"/>\n";
    o += "<text class=\"axis-title-x\" x=\"" + number(kLeft + w / 2) + "\" y=\"" + number(kHeight - 20) +
         "\" text-anchor=\"middle\">" + xmlText(xTitle) + "</text>\n";
    o += "<text class=\"axis-title-y\" x=\"20\" y=\"" + number(kTop + h / 2) + "\" text-anchor=\"middle\" transform=\"rotate(-90 20 " +
         number(kTop + h / 2) + ")\">" + xmlText(yTitle) + "</text>\n";

    o += "<g clip-path=\"url(#plot)\" fill=\"none\" stroke-width=\"1.5\">\n";
    size_t colour = 0;
    for (const auto& [n, points] : drawn) {
        const char* c = kColours[colour++ % std::size(kColours)];
        o += "<g class=\"series\" data-series=\"" + std::to_string(n) + "\" stroke=\"" + c + "\">\n";
        for (size_t i = 0; i < points.size();) {
            if (!usable(points[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < points.size() && usable(points[j])) ++j;
            if (j - i == 1) {
                o += "<circle cx=\"" + number(px(points[i].x)) + "\" cy=\"" + number(py(points[i].y)) + "\" r=\"3\" fill=\"" +
                     c + "\"/>\n";
            } else {
                o += "<polyline points=\"";
                for (size_t k = i; k < j; ++k)
                    o += (k > i ? " " : "") + number(px(points[k].x)) + "," + number(py(points[k].y));
                o += "\"/>\n";
            }
            i = j;
        }
        o += "</g>\n";
    }
    o += "</g>\n</svg>\n";
    return o;
}

std::vector<std::string> writeChartPictures(const standin::Workbook& workbook, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) throw std::runtime_error("cannot use " + folder + " as the folder of the charts");
    std::vector<std::string> written;
    for (const auto& sheet : workbook.sheets()) {
        for (int32_t i = 1; i <= sheet->chartCount(); ++i) {
            const standin::Chart* chart = sheet->charts()[static_cast<size_t>(i - 1)].get();
            if (!chartFilled(workbook, *chart)) continue;
            const fs::path file = fs::path(folder) / (sheet->codeName() + "-" + std::to_string(i) + ".svg");
            std::ofstream f(file, std::ios::binary);
            f << chartSvg(workbook, *sheet, *chart);
            if (!f) throw std::runtime_error("cannot write " + file.string());
            written.push_back(file.string());
        }
    }
    return written;
}

}  // namespace zel::cli
