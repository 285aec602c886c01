// Charts drawn: a chart of the in-memory workbook as an SVG picture, as the workbook holds it —
// its bound series in series order (lines, or markers where a point stands alone), the series
// hidden through IsFiltered left out, the axes' minimum, maximum and major unit as the chart
// helpers set them (the data's range where none is set), the chart's title and axis titles.
#pragma once

#include <string>
#include <vector>

#include "standin/standin.hpp"

namespace zel::cli {

// The chart `name` (its name, or its number on the sheet) of a sheet; nullptr when none.
standin::Chart* findChart(standin::Sheet& sheet, const std::string& name);

// The chart as an SVG document. Each drawn series is a group with data-series="n": a polyline per
// run of points with numeric X and Y (a break where a cell is empty or not a number), a circle
// for a point that stands alone. The plot area is the rect of class "plot-area"; a value v of an
// axis from minimum to maximum lies at x + (v - minimum) / (maximum - minimum) * width across and
// at y + height - (v - minimum) / (maximum - minimum) * height up.
std::string chartSvg(const standin::Workbook& workbook, const standin::Sheet& sheet, const standin::Chart& chart);

// Whether a chart has something to draw: a shown series with a point.
bool chartFilled(const standin::Workbook& workbook, const standin::Chart& chart);

// Writes every filled chart of the workbook into `folder` as <sheet code name>-<chart number>.svg;
// returns the files written (throws std::runtime_error when one cannot be written).
std::vector<std::string> writeChartPictures(const standin::Workbook& workbook, const std::string& folder);

}  // namespace zel::cli
