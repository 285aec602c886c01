// Charts drawn: a chart of the in-memory workbook as an SVG picture, as the workbook holds it —
// its bound series in series order (lines, or markers where a point stands alone), each in the
// colour of its series number, the series hidden through IsFiltered left out, a legend naming
// every shown series, the axes' minimum, maximum and major unit as the chart helpers set them
// (the data's range where none is set), the chart's title and axis titles. Where both axes are
// lengths (every chart of the workbook), both are drawn at one scale: a circle stays a circle and
// a square window stays square; an axis of the data's range widens to fill the picture.
#pragma once

#include <string>
#include <vector>

#include "standin/standin.hpp"

namespace zel::cli {

// The chart `name` (its name, or its number on the sheet) of a sheet; nullptr when none.
standin::Chart* findChart(standin::Sheet& sheet, const std::string& name);

// The chart as an SVG document. Each drawn series is a group with data-series="n": a polyline per
// run of points with numeric X and Y (a break where a cell is empty or not a number), a circle
// for a point that stands alone. The plot area is the rect of class "plot-area", with the ends of
// its axes as data-x-min, data-x-max, data-y-min and data-y-max: a value v of an axis from minimum
// to maximum lies at x + (v - minimum) / (maximum - minimum) * width across and at
// y + height - (v - minimum) / (maximum - minimum) * height up (a point farther than a million
// plot areas away is drawn on that bound, so that every coordinate is a finite number). The legend
// is a group of class "legend" with one group per shown series, data-legend="n", holding its name.
// The chart should have something to draw (chartFilled); an empty one gives the empty frame.
std::string chartSvg(const standin::Workbook& workbook, const standin::Sheet& sheet, const standin::Chart& chart);

// Whether a chart has something to draw: a shown series with a point.
bool chartFilled(const standin::Workbook& workbook, const standin::Chart& chart);

// Writes every filled chart of the workbook into `folder` (created when missing) as
// <sheet code name>-<chart number>.svg, each file whole or not at all (file_output.hpp); a chart
// with nothing to draw is left out. Returns the files written (throws std::runtime_error when one
// cannot be written).
std::vector<std::string> writeChartPictures(const standin::Workbook& workbook, const std::string& folder);

// Whether a file name ends in ".svg" (any case) with a name before it.
bool svgFileName(const std::string& path);

}  // namespace zel::cli
