/*
 * Builds the JSON text that zelwork's script commands print about the host: the whole workbook,
 * one message box, and the lines of each `state` subject. Helpers in the unnamed namespace turn
 * button flags, answers, series bindings, cell looks and axis scales into JSON fragments. The
 * public writers assemble those fragments with jsonString, jsonValue, exactNumber and a1::format.
 * Each writer only queries the host and returns or streams text, keeping no state between calls.
 * boxJson and refusalLine split a prompt through the same promptLines, so the lines a box echoes
 * are the lines it is judged by.
 */
#include "cli/script_state.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/values.hpp"
#include "zelcore/a1.hpp"

namespace zel::cli {

namespace {

// A series' bound range; null where it is bound to none.
std::string jsonBinding(const standin::SeriesBinding& b) {
    // An unbound side of a series is known by its empty sheet code name; its range is then never
    // formatted.
    if (b.sheetCodeName.empty()) return "null";
    return "{\"sheet\":" + jsonString(b.sheetCodeName) + ",\"range\":" + jsonString(a1::format(b.range)) + "}";
}

// The lines of a message box prompt (CR LF, CR or LF end a line).
std::vector<std::string> promptLines(const std::string& prompt) {
    // Starting with one empty line means an empty prompt gives [""], and front() and back() are
    // always valid, which refusalLine relies on. For example "a\r\nb\rc" gives ["a","b","c"], and
    // a trailing break adds a final empty line.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '\r' || prompt[i] == '\n') {
            // CR LF is one break because the LF is skipped; a lone CR or LF each end a line, so
            // "\n\r" is two breaks.
            if (prompt[i] == '\r' && i + 1 < prompt.size() && prompt[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += prompt[i];
        }
    }
    return out;
}

std::string boxKind(int32_t buttons) {
    // Only the low three bits choose the buttons, and the icon bits are ignored here. For example
    // 4 gives "yesno", while 6 and 7 fall to the default as "buttons6" and "buttons7".
    switch (buttons & 7) {
        case 0: return "ok";
        case 1: return "okcancel";
        case 2: return "abortretryignore";
        case 3: return "yesnocancel";
        case 4: return "yesno";
        case 5: return "retrycancel";
        default: return "buttons" + std::to_string(buttons & 7);
    }
}

std::string boxIcon(int32_t buttons) {
    // The icon is read from the 0x70 bits alone, apart from the buttons. A value equal to none of
    // the host's icon constants prints as "icon" plus the masked number.
    switch (buttons & 0x70) {
        case 0: return "";
        case host::kCritical: return "critical";
        case host::kQuestion: return "question";
        case host::kExclamation: return "exclamation";
        case host::kInformation: return "information";
        default: return "icon" + std::to_string(buttons & 0x70);
    }
}

std::string answerName(int32_t answer) {
    // An answer other than the four named ones prints as its plain number.
    switch (answer) {
        case host::kAnswerOk: return "ok";
        case host::kAnswerCancel: return "cancel";
        case host::kAnswerYes: return "yes";
        case host::kAnswerNo: return "no";
        default: return std::to_string(answer);
    }
}

// What the workbook set on a cell's look: fill colour and pattern, font colour and the line style
// of each border (only what was set; colours as the host's numbers, blue * 65536 + green * 256 + red).
std::string cellFormatJson(const standin::Sheet& sh, int64_t row, int64_t column) {
    // An unset fill, pattern or font colour prints as null, so these three keys are always
    // present.
    auto number = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string("null"); };
    std::string o = "{\"fill\":" + number(sh.interiorColor(row, column)) +
                    ",\"pattern\":" + number(sh.interiorPattern(row, column)) +
                    ",\"fontColor\":" + number(sh.fontColor(row, column)) + ",\"borders\":{";
    // Border indexes with the names they print under; a border appears in the output only if the
    // workbook set a value on it.
    static constexpr std::pair<int32_t, const char*> kBorders[] = {{host::kAllBorders, "all"},
                                                                   {5, "diagonalDown"},
                                                                   {6, "diagonalUp"},
                                                                   {7, "left"},
                                                                   {8, "top"},
                                                                   {9, "bottom"},
                                                                   {10, "right"},
                                                                   {11, "insideVertical"},
                                                                   {12, "insideHorizontal"}};
    // One object of the borders a property was set on; the weights and colour indexes only where
    // the code set any.
    using BorderProperty = std::optional<int32_t> (standin::Sheet::*)(int64_t, int64_t, int32_t) const;
    // A member pointer lets one loop serve line style, weight and colour index. Only indexes that
    // return a value are written, separated by commas.
    auto borders = [&](BorderProperty property) {
        std::string b;
        for (const auto& [index, name] : kBorders)
            if (const auto v = (sh.*property)(row, column, index))
                b += std::string(b.empty() ? "" : ",") + "\"" + name + "\":" + std::to_string(*v);
        return b;
    };
    // The "borders" object is always written, possibly as {}. The weight and colour-index objects
    // appear only when at least one border has such a value.
    o += borders(&standin::Sheet::borderLineStyle) + "}";
    if (const std::string w = borders(&standin::Sheet::borderWeight); !w.empty()) o += ",\"borderWeights\":{" + w + "}";
    if (const std::string c = borders(&standin::Sheet::borderColorIndex); !c.empty())
        o += ",\"borderColorIndexes\":{" + c + "}";
    return o + "}";
}

std::string axisJson(const host::AxisScale& a) {
    return "{\"minimum\":" + exactNumber(a.minimumScale) + ",\"maximum\":" + exactNumber(a.maximumScale) +
           ",\"majorUnit\":" + exactNumber(a.majorUnit) + "}";
}

}  // namespace

std::string boxJson(const standin::MessageBox& box) {
    std::string o = "{\"kind\":" + jsonString(boxKind(box.buttons)) + ",\"icon\":" + jsonString(boxIcon(box.buttons)) +
                    ",\"title\":" + jsonString(box.title) + ",\"lines\":[";
    bool first = true;
    for (const auto& l : promptLines(box.prompt)) {
        if (!first) o += ",";
        first = false;
        o += jsonString(l);
    }
    // The answer goes last, after the title and the prompt lines.
    return o + "],\"answer\":" + jsonString(answerName(box.answer)) + "}";
}

std::string refusalLine(const standin::MessageBox& box) {
    static constexpr std::string_view kStopLineEnd = "を中止します。";
    static constexpr std::string_view kRunTimeErrorLine =
        "予期しないエラーのため、処理を最後まで実行できませんでした。";
    // A box with any button set beyond OK alone asks a question, so it is never a refusal.
    if ((box.buttons & 7) != 0) return std::string();  // a question
    const std::vector<std::string> lines = promptLines(box.prompt);
    // A box is a refusal only when its last line ends with the stop suffix and its first line is
    // not the run-time error line. A one-line box whose only line ends in the suffix returns that
    // same line.
    if (!lines.back().ends_with(kStopLineEnd) || lines.front() == kRunTimeErrorLine) return std::string();
    return lines.front();
}

std::string workbookJson(const standin::Workbook& workbook) {
    std::ostringstream o;
    o << "{\"sheets\":[";
    bool firstSheet = true;
    // Each sheet after the first is preceded by a comma and a line break, which keeps one sheet
    // per output line.
    for (const auto& s : workbook.sheets()) {
        if (!firstSheet) o << ",";
        firstSheet = false;
        o << "\n {\"codeName\":" << jsonString(s->codeName()) << ",\"tabName\":" << jsonString(s->tabName())
          << ",\"visible\":" << (s->visible() ? "true" : "false") << ",\"cells\":{";
        bool first = true;
        for (const auto& [range, value] : s->filledCells()) {
            if (!first) o << ",";
            first = false;
            o << jsonString(a1::format(range)) << ":" << jsonValue(value);
        }
        o << "},\"charts\":[";
        for (int32_t i = 1; i <= s->chartCount(); ++i) {
            // chartByIndex is called on a non-const sheet, hence the const_cast. An object at an
            // index that is not a Chart is skipped.
            auto* chart = dynamic_cast<standin::Chart*>(const_cast<standin::Sheet&>(*s).chartByIndex(i));
            if (!chart) continue;
            if (i > 1) o << ",";
            o << "{\"name\":" << jsonString(chart->name()) << ",\"series\":[";
            bool firstSeries = true;
            for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
                const standin::Series* ser = chart->series(n);
                // Series with neither side bound are left out, but "index" keeps the chart's own
                // 1-based number, so the printed indexes can have gaps.
                if (!ser || (ser->xValues.sheetCodeName.empty() && ser->values.sheetCodeName.empty())) continue;
                if (!firstSeries) o << ",";
                firstSeries = false;
                o << "{\"index\":" << n << ",\"xValues\":" << jsonBinding(ser->xValues)
                  << ",\"values\":" << jsonBinding(ser->values) << "}";
            }
            o << "]}";
        }
        o << "]}";
    }
    o << "\n]}\n";
    return o.str();
}

std::string controlJson(const standin::Control& c) {
    // Every control property is read through an out-parameter. If a getter leaves its argument
    // untouched, the initial value is what prints: visible and enabled true, listIndex -1, an
    // empty list.
    host::CellValue v;
    c.value(v);
    std::string text, caption;
    c.text(text);
    c.caption(caption);
    bool visible = true, enabled = true;
    c.visible(visible);
    c.enabled(enabled);
    int32_t count = 0, index = -1, backColor = 0, style = 0;
    c.listCount(count);
    c.listIndex(index);
    c.backColor(backColor);
    c.style(style);
    std::string o = "{\"name\":" + jsonString(c.name()) + ",\"type\":" + jsonString(c.typeName()) +
                    ",\"value\":" + jsonValue(v) + ",\"text\":" + jsonString(text) +
                    ",\"caption\":" + jsonString(caption) + ",\"visible\":" + (visible ? "true" : "false") +
                    ",\"enabled\":" + (enabled ? "true" : "false") + ",\"backColor\":" + std::to_string(backColor) +
                    ",\"style\":" + std::to_string(style) + ",\"listIndex\":" + std::to_string(index) + ",\"list\":[";
    for (int32_t i = 0; i < count; ++i) {
        std::string item;
        // Items are read by index from 0 to listCount - 1, always from column 0.
        c.listItem(i, 0, item);
        o += (i ? "," : "") + jsonString(item);
    }
    return o + "]}";
}

void writeAppState(std::ostream& out, standin::Workbook& workbook) {
    auto& app = workbook.app();
    // With no active sheet the key prints as JSON null.
    host::ISheet* active = app.activeSheet();
    out << "{\"activeSheet\":" << (active ? jsonString(active->codeName()) : "null")
        << ",\"screenUpdating\":" << (app.screenUpdating() ? "true" : "false")
        << ",\"enableEvents\":" << (app.enableEvents() ? "true" : "false") << ",\"calculation\":" << app.calculation()
        << ",\"workbookClosed\":" << (workbook.isClosed() ? "true" : "false") << "}\n";
}

void writeSheetState(std::ostream& out, const standin::Sheet& sh) {
    // If the sheet leaves the active cell untouched, it prints as the cell at row 1, column 1.
    int64_t row = 1, column = 1;
    sh.activeCell(row, column);
    const auto o = sh.protectOptions();
    // visible() prints true only when it returns -1; any other value, including other nonzero
    // ones, prints false.
    out << "{\"codeName\":" << jsonString(sh.codeName()) << ",\"tabName\":" << jsonString(sh.tabName())
        << ",\"visible\":" << (sh.visible() == -1 ? "true" : "false")
        << ",\"protected\":" << (sh.isProtected() ? "true" : "false")
        << ",\"protectOptions\":{\"filtering\":" << (o.allowFiltering ? "true" : "false")
        << ",\"sorting\":" << (o.allowSorting ? "true" : "false")
        << ",\"formattingRows\":" << (o.allowFormattingRows ? "true" : "false")
        << ",\"formattingColumns\":" << (o.allowFormattingColumns ? "true" : "false")
        << "},\"activeCell\":" << jsonString(a1::format(host::CellRange{row, column, row, column})) << "}\n";
}

void writeLockedCells(std::ostream& out, const standin::Sheet& sh, const host::CellRange& r) {
    // The range bounds are inclusive, one output line per row. A cell whose locked getter leaves
    // the flag untouched prints true.
    for (int64_t row = r.row1; row <= r.row2; ++row) {
        out << "[";
        for (int64_t col = r.column1; col <= r.column2; ++col) {
            bool locked = true;
            sh.locked(row, col, locked);
            out << (col > r.column1 ? "," : "") << (locked ? "true" : "false");
        }
        out << "]\n";
    }
}

void writeCellFormats(std::ostream& out, const standin::Sheet& sh, const host::CellRange& r) {
    for (int64_t row = r.row1; row <= r.row2; ++row) {
        out << "[";
        for (int64_t col = r.column1; col <= r.column2; ++col)
            out << (col > r.column1 ? "," : "") << cellFormatJson(sh, row, col);
        out << "]\n";
    }
}

void writeChartState(std::ostream& out, const standin::Chart& chart) {
    // Axis 1 is written as the x axis and axis 2 as the y axis.
    out << "{\"name\":" << jsonString(chart.name()) << ",\"xAxis\":" << axisJson(chart.axis(1))
        << ",\"yAxis\":" << axisJson(chart.axis(2)) << ",\"series\":[";
    bool first = true;
    for (int32_t n = 1; n <= chart.seriesCount(); ++n) {
        const standin::Series* ser = chart.series(n);
        if (!ser) continue;
        // Unlike workbookJson, a series that is filtered is kept even when neither side is bound,
        // so hidden series show up here.
        if (ser->xValues.sheetCodeName.empty() && ser->values.sheetCodeName.empty() && !ser->filtered) continue;
        out << (first ? "" : ",") << "{\"index\":" << n << ",\"filtered\":" << (ser->filtered ? "true" : "false")
            << ",\"xValues\":" << jsonBinding(ser->xValues) << ",\"values\":" << jsonBinding(ser->values) << "}";
        first = false;
    }
    out << "]}\n";
}

void writeOpenForms(std::ostream& out, standin::FormFactory& forms) {
    out << "[";
    bool first = true;
    // Forms are listed in the order of the factory's classes, and only those currently loaded
    // appear; a class with no loaded form is skipped.
    for (const auto& design : forms.classes()) {
        standin::Form* f = forms.loaded(design.name);
        if (!f) continue;
        out << (first ? "" : ",") << "{\"name\":" << jsonString(f->name())
            << ",\"caption\":" << jsonString(f->caption()) << ",\"visible\":" << (f->isVisible() ? "true" : "false")
            << ",\"modal\":" << (f->isModal() ? "true" : "false") << "}";
        first = false;
    }
    out << "]\n";
}

}  // namespace zel::cli
