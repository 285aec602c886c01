#include "cli/plot.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "cli/file_output.hpp"
#include "cli/values.hpp"
#include "zelcore/a1.hpp"

namespace zel::cli {

namespace {

// What each chart of the workbook shows: its title, the titles of its axes (X across, Y up) and
// whether both axes are lengths in millimetres, drawn then at one scale (a circle stays a circle,
// a square window stays square). The workbook's charts carry no such texts of their own in this
// host; the names are ours.
struct ChartTitles {
    std::string_view sheet, chart;
    std::string_view title, xAxis, yAxis;
    bool lengths;
};
constexpr ChartTitles kTitles[] = {
    {"wsHobGeneration", "グラフ 1", "Hob generation: the generated tooth profile and the hob rack", "x [mm]",
     "y [mm] from the gear centre", true},
    {"wsChamferZ", "グラフ 1", "Axial-approach chamfer: the cutter paths and outlines in the tooth plane", "x [mm]",
     "y [mm] from the gear centre", true},
    {"wsChamferZCoordinates", "グラフ 1", "Axial-approach chamfer: the coordinate tables and the cutter outlines",
     "Y [mm]", "X [mm]", true},
    {"wsChamferX", "グラフ 1", "Radial-approach chamfer: the paths of both flanks", "x [mm]",
     "y [mm] from the gear centre", true},
    {"wsChamferX", "グラフ 2", "Radial-approach chamfer: the section at the axial position", "x [mm]", "y [mm]", true},
    {"wsChamferXCoordinates", "グラフ 1", "Radial-approach chamfer: the paths of the coordinate tables", "x [mm]",
     "y [mm]", true},
    {"wsChamferB", "グラフ 1", "Ball deburring: the ball paths and the end-mill outlines in the tooth plane", "x [mm]",
     "y [mm] from the gear centre", true},
    {"wsChamferBCoordinates", "グラフ 1", "Ball deburring: the coordinate tables and the end-mill outlines", "Y [mm]",
     "X [mm]", true},
    {"wsSemitopGeneration", "グラフ 1", "Semitopping: the chamfer point on the tooth tip", "x [mm]", "y [mm]", true},
    {"wsSemitopCoordinates", "グラフ 1", "Semitopping: the tool position and its mirror", "x [mm]", "y [mm]", true},
    {"wsHobProfileCheck", "グラフ 1", "Hob profile check", "x [mm]", "y [mm]", true},
};

// The legend's name of a series, by the chart and the series' number ...
struct SeriesName {
    std::string_view sheet, chart;
    int32_t series;
    std::string_view name;
};
constexpr SeriesName kSeriesNames[] = {
    {"wsHobGeneration", "グラフ 1", 1, "hob rack at its rolling positions"},
    {"wsHobGeneration", "グラフ 1", 2, "generated tooth profile"},
    {"wsHobGeneration", "グラフ 1", 7, "involute tooth space"},
    {"wsChamferZ", "グラフ 1", 1, "left flank: cutter path"},
    {"wsChamferZ", "グラフ 1", 2, "left flank: cutter outlines"},
    {"wsChamferZ", "グラフ 1", 3, "root: cutter path"},
    {"wsChamferZ", "グラフ 1", 4, "root: cutter outlines"},
    {"wsChamferZ", "グラフ 1", 5, "right flank: cutter path"},
    {"wsChamferZ", "グラフ 1", 6, "right flank: cutter outlines"},
    {"wsChamferZCoordinates", "グラフ 1", 5, "left flank: coordinate table"},
    {"wsChamferZCoordinates", "グラフ 1", 6, "left flank: cutter outlines"},
    {"wsChamferZCoordinates", "グラフ 1", 7, "root: coordinate table"},
    {"wsChamferZCoordinates", "グラフ 1", 8, "root: cutter outlines"},
    {"wsChamferZCoordinates", "グラフ 1", 9, "right flank: coordinate table"},
    {"wsChamferZCoordinates", "グラフ 1", 10, "right flank: cutter outlines"},
    {"wsChamferX", "グラフ 1", 9, "left flank: tip sections at the involute points"},
    {"wsChamferX", "グラフ 1", 10, "left flank: tip sections along the approach"},
    {"wsChamferX", "グラフ 1", 11, "left flank: ball path"},
    {"wsChamferX", "グラフ 1", 12, "left flank: ball circles"},
    {"wsChamferX", "グラフ 1", 13, "right flank: tip sections at the involute points"},
    {"wsChamferX", "グラフ 1", 14, "right flank: tip sections along the approach"},
    {"wsChamferX", "グラフ 1", 15, "right flank: ball path"},
    {"wsChamferX", "グラフ 1", 16, "right flank: ball circles"},
    {"wsChamferX", "グラフ 2", 9, "left flank: section at the involute points"},
    {"wsChamferX", "グラフ 2", 10, "left flank: section along the approach"},
    {"wsChamferX", "グラフ 2", 11, "right flank: section at the involute points"},
    {"wsChamferX", "グラフ 2", 12, "right flank: section along the approach"},
    {"wsChamferXCoordinates", "グラフ 1", 5, "left flank: outlines at the involute points"},
    {"wsChamferXCoordinates", "グラフ 1", 6, "left flank: outlines at the approach points"},
    {"wsChamferXCoordinates", "グラフ 1", 7, "left flank: coordinate table"},
    {"wsChamferXCoordinates", "グラフ 1", 8, "right flank: outlines at the involute points"},
    {"wsChamferXCoordinates", "グラフ 1", 9, "right flank: outlines at the approach points"},
    {"wsChamferXCoordinates", "グラフ 1", 10, "right flank: coordinate table"},
    {"wsChamferB", "グラフ 1", 1, "left flank: ball path"},
    {"wsChamferB", "グラフ 1", 2, "left flank: end-mill outlines"},
    {"wsChamferB", "グラフ 1", 3, "right flank: ball path"},
    {"wsChamferB", "グラフ 1", 4, "right flank: end-mill outlines"},
    {"wsChamferBCoordinates", "グラフ 1", 5, "left flank: coordinate table"},
    {"wsChamferBCoordinates", "グラフ 1", 6, "left flank: end-mill outlines"},
    {"wsChamferBCoordinates", "グラフ 1", 7, "right flank: coordinate table"},
    {"wsChamferBCoordinates", "グラフ 1", 8, "right flank: end-mill outlines"},
};

// ... else by the columns it draws (its X values' first column, or its values' where it has
// none): the point tables of the gear/hob sheet, the radial approach's profiles, the
// semitopping's plot table and coordinate row, whichever series of a chart holds them. A series
// in neither table is named by its number and ranges.
struct SourceName {
    std::string_view sheet;
    int64_t column;
    std::string_view name;
};
constexpr SourceName kSourceNames[] = {
    {"wsHobGenerationData", 2, "hob basic rack"},
    {"wsHobGenerationData", 4, "rack in the transverse plane"},
    {"wsHobGenerationData", 6, "hob rack at its rolling positions"},
    {"wsHobGenerationData", 8, "outside circle"},
    {"wsHobGenerationData", 10, "pitch circle"},
    {"wsHobGenerationData", 12, "base circle"},
    {"wsHobGenerationData", 14, "root circle"},
    {"wsHobGenerationData", 16, "form circle"},
    {"wsHobGenerationData", 18, "measuring circle 1"},
    {"wsHobGenerationData", 20, "measuring circle 2"},
    {"wsHobGenerationData", 22, "generated tooth profile"},
    {"wsHobGenerationData", 24, "involute tooth space"},
    {"wsHobGenerationData", 26, "pitch sector"},
    {"wsHobGenerationData", 28, "ball"},
    {"wsHobGenerationData", 30, "ball in the transverse plane"},
    {"wsHobGenerationData", 32, "ball contact circle"},
    {"wsHobGenerationData", 34, "tooth space at the ball"},
    {"wsChamferXPlotData", 40, "tooth profile turned to the axial position (1)"},
    {"wsChamferXPlotData", 42, "tooth profile turned to the axial position (2)"},
    {"wsChamferXPlotData", 44, "tooth profile turned to the axial position (3)"},
    {"wsChamferXPlotData", 47, "tooth-space profile"},
    {"wsSemitopPlotData", 2, "end-mill outline"},
    {"wsSemitopPlotData", 4, "end-mill outline, leaned"},
    {"wsSemitopPlotData", 7, "end-mill outline at the coordinate row"},
    {"wsSemitopPlotData", 9, "end-mill outline at the coordinate row, mirrored"},
    {"wsSemitopPlotData", 11, "end-mill outline at the chamfer point"},
    {"wsSemitopPlotData", 13, "end-mill outline at the chamfer point, mirrored"},
    {"wsSemitopPlotData", 15, "circle of the chamfer diameter"},
    {"wsSemitopPlotData", 17, "involutes of one tooth space"},
    {"wsSemitopCoordinates", 3, "tool position"},
    {"wsSemitopCoordinates", 6, "tool position, mirrored"},
};

// The picture: its size, the box that holds the plot area (pixels) and the legend's column.
constexpr double kWidth = 1000, kHeight = 560;
constexpr double kLeft = 80, kTop = 50, kBoxWidth = 560, kBoxHeight = 440;
constexpr double kLegendLeft = kLeft + kBoxWidth + 30, kLegendTop = kTop + 8, kLegendLine = 18;
// At most this many grid lines an axis (a major unit too small for its span draws none).
constexpr double kMaxGridLines = 200;
// A grid line stays on an axis's end though the end divided by the unit is a hair off a whole
// number (in units).
constexpr double kGridSnap = 1e-9;
// A point is drawn at most this many plot areas away from the plot area (beyond, on that bound),
// so that every coordinate of the picture stays a finite number of a size any viewer takes.
constexpr double kFarthest = 1e6;
// One colour per series number (a chart holds up to 16 series), so that a series keeps its
// colour whichever others are hidden.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b",
                                    "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#000080", "#808000",
                                    "#00a087", "#b8860b", "#ff1493", "#4b0082"};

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

// An axis as drawn: from `low` to `high` (finite; their difference may be beyond the number
// range, so that positions are taken from halves), its major unit, and whether the chart set it.
struct Axis {
    double low = 0, high = 1, unit = 0;
    bool set = false;
    double half() const { return high / 2 - low / 2; }
    double centre() const { return low / 2 + high / 2; }
    // The place of v from low (0) to high (1), kept within kFarthest of the axis.
    double place(double v) const {
        const double t = (v / 2 - low / 2) / half();
        return std::isnan(t) ? 0.0 : std::clamp(t, -kFarthest, 1 + kFarthest);
    }
};

double finite(double v) { return std::clamp(v, -DBL_MAX, DBL_MAX); }

// The axis about `centre` with the half span `half` (both finite, half > 0).
Axis around(double centre, double half) {
    Axis a;
    a.low = finite(centre - half);
    a.high = finite(centre + half);
    return a;
}

// A round step of about a tenth of an axis: 1, 2 or 5 times a power of ten.
double roundUnit(const Axis& a) {
    const double raw = a.half() / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
    return raw / power < 2 ? power : raw / power < 5 ? 2 * power : 5 * power;
}

// The chart's scale where it is set, else the data's range with a twentieth of it on each side
// (one unit each side for a single value).
Axis axisOf(const host::AxisScale& scale, double dataMin, double dataMax) {
    Axis a;
    if (std::isfinite(scale.minimumScale) && std::isfinite(scale.maximumScale) &&
        scale.maximumScale > scale.minimumScale && scale.maximumScale / 2 - scale.minimumScale / 2 > 0) {
        a.low = scale.minimumScale;
        a.high = scale.maximumScale;
        a.set = true;
    } else if (dataMax >= dataMin) {
        const double half = dataMax / 2 - dataMin / 2;
        a = around(dataMin / 2 + dataMax / 2, half > 0 ? std::min(half * 1.05, DBL_MAX) : 1.0);
    }
    a.unit = scale.majorUnit > 0 && std::isfinite(scale.majorUnit) ? scale.majorUnit : 0;
    return a;
}

// The name of series n in the legend.
std::string seriesName(const standin::Sheet& sheet, const standin::Chart& chart, int32_t n, const standin::Series& s) {
    for (const SeriesName& k : kSeriesNames)
        if (k.sheet == sheet.codeName() && k.chart == chart.name() && k.series == n) return std::string(k.name);
    const standin::SeriesBinding& source = s.xValues.sheetCodeName.empty() ? s.values : s.xValues;
    for (const SourceName& k : kSourceNames)
        if (k.sheet == source.sheetCodeName && k.column == source.range.column1) return std::string(k.name);
    std::string name = "series " + std::to_string(n) + ": " + s.values.sheetCodeName + " ";
    if (!s.xValues.sheetCodeName.empty()) {
        name += a1::format(s.xValues.range);
        name += s.xValues.sheetCodeName == s.values.sheetCodeName ? ", " : ", " + s.values.sheetCodeName + " ";
    }
    return name + a1::format(s.values.range);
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
    bool lengths = false;
    for (const ChartTitles& t : kTitles) {
        if (t.sheet == sheet.codeName() && t.chart == chart.name()) {
            title = std::string(t.title);
            xTitle = std::string(t.xAxis);
            yTitle = std::string(t.yAxis);
            lengths = t.lengths;
        }
    }

    // the series to draw, in series order, and the data's range for an axis without a scale
    struct Drawn {
        int32_t n;
        std::string name;
        std::vector<Point> points;
        bool empty = true;
    };
    std::vector<Drawn> drawn;
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (int32_t n = 1; n <= chart.seriesCount(); ++n) {
        const standin::Series* s = chart.series(n);
        if (!s || !shown(*s)) continue;
        Drawn d{n, seriesName(sheet, chart, n, *s), seriesPoints(workbook, *s)};
        for (const Point& p : d.points) {
            if (!usable(p)) continue;
            d.empty = false;
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
        }
        drawn.push_back(std::move(d));
    }
    Axis ax = axisOf(chart.axis(1), xMin, xMax), ay = axisOf(chart.axis(2), yMin, yMax);

    // The plot area: the whole box, or for lengths on both axes one scale (pixels per mm) for both:
    // an axis that the chart set keeps its ends and the area gives way, an axis of the data's range
    // widens about its centre to fill the box.
    double w = kBoxWidth, h = kBoxHeight;
    if (lengths) {
        const double scale = std::min(kBoxWidth / 2 / ax.half(), kBoxHeight / 2 / ay.half());
        if (std::isfinite(scale) && scale > 0) {
            auto fit = [&](Axis& a, double box) {
                if (!a.set) {
                    const double unit = a.unit;
                    a = around(a.centre(), std::min(box / 2 / scale, DBL_MAX));
                    a.unit = unit;
                }
                return std::min(box, a.half() * 2 * scale);
            };
            w = fit(ax, kBoxWidth);
            h = fit(ay, kBoxHeight);
            // one grid for both where neither is the chart's: squares of the larger step
            if (ax.unit == 0 && ay.unit == 0 && !ax.set && !ay.set)
                ax.unit = ay.unit = std::max(roundUnit(ax), roundUnit(ay));
        }
    }
    if (ax.unit == 0) ax.unit = roundUnit(ax);
    if (ay.unit == 0) ay.unit = roundUnit(ay);
    const double left = kLeft + (kBoxWidth - w) / 2, top = kTop + (kBoxHeight - h) / 2;
    auto px = [&](double x) { return left + ax.place(x) * w; };
    auto py = [&](double y) { return top + h - ay.place(y) * h; };

    std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) +
         "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    o += "<title>" + xmlText(title) + "</title>\n";
    o += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    o += "<defs><clipPath id=\"plot\"><rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(w) +
         "\" height=\"" + number(h) + "\"/></clipPath></defs>\n";
    o += "<text class=\"chart-title\" x=\"" + number(kWidth / 2) +
         "\" y=\"28\" text-anchor=\"middle\" font-size=\"15\">" + xmlText(title) + "</text>\n";

    // the grid at every major unit, with its values
    auto grid = [&](const Axis& a, bool across) {
        const double first = std::ceil(a.low / a.unit - kGridSnap), last = std::floor(a.high / a.unit + kGridSnap);
        if (!(last - first < kMaxGridLines) || !(last >= first)) return;
        const int lines = static_cast<int>(last - first) + 1;
        for (int k = 0; k < lines; ++k) {
            const double v = (first + k) * a.unit;
            if (across) {
                const double x = px(v);
                o += "<line class=\"grid-x\" x1=\"" + number(x) + "\" y1=\"" + number(top) + "\" x2=\"" + number(x) +
                     "\" y2=\"" + number(top + h) + "\" stroke=\"#dddddd\"/>\n";
                o += "<text class=\"tick-x\" x=\"" + number(x) + "\" y=\"" + number(top + h + 16) +
                     "\" text-anchor=\"middle\">" + formatNumber(v) + "</text>\n";
            } else {
                const double y = py(v);
                o += "<line class=\"grid-y\" x1=\"" + number(left) + "\" y1=\"" + number(y) + "\" x2=\"" +
                     number(left + w) + "\" y2=\"" + number(y) + "\" stroke=\"#dddddd\"/>\n";
                o += "<text class=\"tick-y\" x=\"" + number(left - 6) + "\" y=\"" + number(y + 4) +
                     "\" text-anchor=\"end\">" + formatNumber(v) + "</text>\n";
            }
        }
    };
    grid(ax, true);
    grid(ay, false);
    // the plot area with the ends of its axes: a value v of an axis lies at
    // x + (v - data-x-min) / (data-x-max - data-x-min) * width, and up from the bottom likewise
    o += "<rect class=\"plot-area\" x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(w) +
         "\" height=\"" + number(h) + "\" data-x-min=\"" + number(ax.low) + "\" data-x-max=\"" + number(ax.high) +
         "\" data-y-min=\"" + number(ay.low) + "\" data-y-max=\"" + number(ay.high) +
         "\" fill=\"none\" stroke=\"black\"/>\n";
    o += "<text class=\"axis-title-x\" x=\"" + number(kLeft + kBoxWidth / 2) + "\" y=\"" + number(kHeight - 20) +
         "\" text-anchor=\"middle\">" + xmlText(xTitle) + "</text>\n";
    o += "<text class=\"axis-title-y\" x=\"20\" y=\"" + number(kTop + kBoxHeight / 2) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 20 " + number(kTop + kBoxHeight / 2) + ")\">" +
         xmlText(yTitle) + "</text>\n";

    auto colourOf = [](int32_t n) { return kColours[static_cast<size_t>(n - 1) % std::size(kColours)]; };
    o += "<g clip-path=\"url(#plot)\" fill=\"none\" stroke-width=\"1.5\">\n";
    for (const Drawn& d : drawn) {
        const char* c = colourOf(d.n);
        const auto& points = d.points;
        o += "<g class=\"series\" data-series=\"" + std::to_string(d.n) + "\" stroke=\"" + c + "\">\n";
        for (size_t i = 0; i < points.size();) {
            if (!usable(points[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < points.size() && usable(points[j])) ++j;
            if (j - i == 1) {
                o += "<circle cx=\"" + number(px(points[i].x)) + "\" cy=\"" + number(py(points[i].y)) +
                     "\" r=\"3\" fill=\"" + c + "\"/>\n";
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
    o += "</g>\n";

    // the legend: every shown series with its colour and name
    o += "<g class=\"legend\">\n";
    double y = kLegendTop;
    for (const Drawn& d : drawn) {
        const char* c = colourOf(d.n);
        o += "<g class=\"legend-entry\" data-legend=\"" + std::to_string(d.n) + "\"><line x1=\"" + number(kLegendLeft) +
             "\" y1=\"" + number(y - 4) + "\" x2=\"" + number(kLegendLeft + 22) + "\" y2=\"" + number(y - 4) +
             "\" stroke=\"" + c + "\" stroke-width=\"2.5\"/><text x=\"" + number(kLegendLeft + 28) + "\" y=\"" +
             number(y) + "\" font-size=\"11\">" + xmlText(d.name + (d.empty ? " (no points)" : "")) + "</text></g>\n";
        y += kLegendLine;
    }
    o += "</g>\n</svg>\n";
    return o;
}

std::vector<std::string> writeChartPictures(const standin::Workbook& workbook, const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) throw std::runtime_error("no folder named for the charts");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw std::runtime_error("cannot use " + folder + " as the folder of the charts");
    std::vector<std::string> written;
    for (const auto& sheet : workbook.sheets()) {
        for (int32_t i = 1; i <= sheet->chartCount(); ++i) {
            const standin::Chart* chart = sheet->charts()[static_cast<size_t>(i - 1)].get();
            if (!chartFilled(workbook, *chart)) continue;
            const fs::path file = fs::path(folder) / (sheet->codeName() + "-" + std::to_string(i) + ".svg");
            writeFileWhole(file.string(), chartSvg(workbook, *sheet, *chart));
            written.push_back(file.string());
        }
    }
    return written;
}

bool svgFileName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() <= 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".svg";
}

}  // namespace zel::cli
