#include "cli/script.hpp"

#include <deque>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "zelcore/a1.hpp"

namespace zel::cli {

namespace {

// Splits a line into words; "..." groups a word with blanks ("" is an empty word).
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            if (i >= line.size()) throw std::runtime_error("unclosed quote");
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

standin::Sheet& findSheet(standin::Host& host, const std::string& name) {
    for (auto& s : host.workbook->sheets())
        if (s->codeName() == name || s->tabName() == name) return *s;
    throw std::runtime_error("no sheet '" + name + "'");
}

host::CellValue cellValue(const std::string& text) {
    std::string storage;
    ZelValue v = parseArgument(text, storage);
    switch (v.kind) {
        case ZEL_DOUBLE: return host::CellValue::ofNumber(v.number);
        case ZEL_STRING: return host::CellValue::ofText(storage);
        default: return host::CellValue::empty();
    }
}

std::string cellText(const host::CellValue& c) {
    switch (c.kind) {
        case host::CellKind::Empty: return "";
        case host::CellKind::Number: return formatNumber(c.number);
        case host::CellKind::Text: return c.text;
        case host::CellKind::Boolean: return c.boolean ? "True" : "False";
        case host::CellKind::Error: return errorName(c.error);
    }
    return "";
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    return out + "\"";
}

std::string jsonValue(const host::CellValue& c) {
    switch (c.kind) {
        case host::CellKind::Empty: return "null";
        case host::CellKind::Number: return formatNumber(c.number);
        case host::CellKind::Text: return jsonString(c.text);
        case host::CellKind::Boolean: return c.boolean ? "true" : "false";
        case host::CellKind::Error: return "{\"error\":" + jsonString(errorName(c.error)) + "}";
    }
    return "null";
}

std::string jsonBinding(const standin::SeriesBinding& b) {
    if (b.sheetCodeName.empty()) return "null";
    return "{\"sheet\":" + jsonString(b.sheetCodeName) + ",\"range\":" + jsonString(a1::format(b.range)) + "}";
}

}  // namespace

std::string callEntry(Library& lib, const std::string& name, const std::vector<std::string>& argTexts) {
    auto found = lib.find(name, {ZEL_ENTRY_PROCEDURE, ZEL_ENTRY_FUNCTION, ZEL_ENTRY_FORMULA});
    if (found.empty()) throw std::runtime_error("no procedure or function named '" + name + "'");
    if (found.size() > 1) {
        std::string names;
        for (auto* e : found) names += std::string(" ") + e->module + "." + e->member;
        throw std::runtime_error("'" + name + "' is ambiguous:" + names);
    }
    const ZelEntryInfo& e = *found.front();
    if (static_cast<int32_t>(argTexts.size()) != e.argc)
        throw std::runtime_error(std::string(e.module) + "." + e.member + " takes " + std::to_string(e.argc) +
                                 " argument(s) (" + e.arguments + "), not " + std::to_string(argTexts.size()));
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (const auto& t : argTexts) {
        storage.emplace_back();
        args.push_back(parseArgument(t, storage.back()));
    }
    void* fn = lib.symbol(e.name);
    if (!fn) throw std::runtime_error(std::string("the library does not export ") + e.name);
    if (e.kind == ZEL_ENTRY_PROCEDURE) {
        reinterpret_cast<ZelProcedureFn>(fn)(args.data(), static_cast<int32_t>(args.size()));
        return "";
    }
    ZelValue result{};
    reinterpret_cast<ZelFormulaFn>(fn)(&result, args.data(), static_cast<int32_t>(args.size()));
    std::string text = formatValue(result);
    lib.release(&result);
    return text;
}

std::string workbookJson(const standin::Workbook& workbook) {
    std::ostringstream o;
    o << "{\"sheets\":[";
    bool firstSheet = true;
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
            auto* chart = dynamic_cast<standin::Chart*>(const_cast<standin::Sheet&>(*s).chartByIndex(i));
            if (!chart) continue;
            if (i > 1) o << ",";
            o << "{\"name\":" << jsonString(chart->name()) << ",\"series\":[";
            bool firstSeries = true;
            for (int32_t n = 1; n <= chart->seriesCount(); ++n) {
                const standin::Series* ser = chart->series(n);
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

ScriptResult runScript(Library& lib, standin::Host& host, std::istream& in, std::ostream& out, std::ostream& err,
                       const std::string& sourceName) {
    std::string line;
    int lineNo = 0;
    size_t boxesSeen = 0, boxesChecked = 0;
    auto echoBoxes = [&] {
        for (; boxesSeen < host.dialogs.shown.size(); ++boxesSeen)
            out << "[message] " << host.dialogs.shown[boxesSeen].prompt << "\n";
    };
    while (std::getline(in, line) && lineNo < 1000000) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            auto w = words(line);
            if (w.empty() || w[0][0] == '#') continue;
            const std::string& cmd = w[0];
            auto need = [&](size_t n, const char* form) {
                if (w.size() != n) throw std::runtime_error(std::string("usage: ") + form);
            };
            if (cmd == "put" || cmd == "type") {
                need(4, "put|type SHEET CELL VALUE");
                auto& s = findSheet(host, w[1]);
                if (!a1::parse(w[2])) throw std::runtime_error("bad cell address '" + w[2] + "'");
                if (cmd == "put") {
                    s.put(w[2], cellValue(w[3]));
                } else if (int32_t e = s.type(w[2], cellValue(w[3])); e != 0) {
                    throw std::runtime_error("the sheet refused the value (error " + std::to_string(e) + ")");
                }
            } else if (cmd == "answer") {
                need(2, "answer yes|no|cancel|ok");
                int32_t a = w[1] == "yes" ? host::kAnswerYes : w[1] == "no" ? host::kAnswerNo
                          : w[1] == "cancel" ? host::kAnswerCancel : w[1] == "ok" ? host::kAnswerOk : 0;
                if (!a) throw std::runtime_error("unknown answer '" + w[1] + "'");
                host.dialogs.scriptAnswer(a);
            } else if (cmd == "folder") {
                need(2, "folder PATH|cancel");
                host.folders.scriptFolder(w[1] == "cancel" ? std::nullopt : std::optional<std::string>(w[1]));
            } else if (cmd == "call") {
                if (w.size() < 2) throw std::runtime_error("usage: call NAME [ARG ...]");
                std::string value = callEntry(lib, w[1], std::vector<std::string>(w.begin() + 2, w.end()));
                echoBoxes();
                if (!value.empty()) out << value << "\n";
            } else if (cmd == "print") {
                need(3, "print SHEET RANGE");
                auto& s = findSheet(host, w[1]);
                auto r = a1::parse(w[2]);
                if (!r) throw std::runtime_error("bad range '" + w[2] + "'");
                if (r->rows() * r->columns() > 1000000) throw std::runtime_error("range too large to print");
                for (int64_t row = r->row1; row <= r->row2; ++row) {
                    std::string text;
                    for (int64_t col = r->column1; col <= r->column2; ++col) {
                        host::CellValue c;
                        s.cell(row, col, c);
                        if (col > r->column1) text += "\t";
                        text += cellText(c);
                    }
                    out << text << "\n";
                }
            } else if (cmd == "save") {
                need(2, "save FILE");
                std::ofstream f(w[1], std::ios::binary);
                if (!f) throw std::runtime_error("cannot write " + w[1]);
                f << workbookJson(*host.workbook);
                if (!f) throw std::runtime_error("cannot write " + w[1]);
            } else if (cmd == "expect-boxes") {
                need(2, "expect-boxes N");
                size_t n = std::stoul(w[1]);
                size_t shown = host.dialogs.shown.size() - boxesChecked;
                boxesChecked = host.dialogs.shown.size();
                if (shown != n)
                    throw std::runtime_error("expected " + std::to_string(n) + " message box(es), saw " +
                                             std::to_string(shown));
            } else {
                throw std::runtime_error("unknown command '" + cmd + "'");
            }
        } catch (const std::exception& e) {
            echoBoxes();
            err << sourceName << ":" << lineNo << ": " << e.what() << "\n";
            return {1, e.what()};
        }
    }
    echoBoxes();
    return {};
}

}  // namespace zel::cli
