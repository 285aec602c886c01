#include "nc/nc_file_output.hpp"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "core/convert.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "formulas/calc_util.hpp"
#include "host/files.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/main_nc_program.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "nc/nc_format.hpp"
#include "nc/program_record.hpp"

namespace zel::nc::NcFileOutput {

using core::Variant;
namespace fs = std::filesystem;
namespace mnp = layout::main_nc_program;
namespace ps = layout::post_settings;

namespace {

core::ModuleState<NcFileOutputState> moduleState("NcFileOutput");

constexpr std::string_view kMainMode = "main";
constexpr std::string_view kPositionMode = "position";
constexpr const char* kMainPrompt = "メインNCプログラムを格納するフォルダを選んでください";
constexpr const char* kPositionPrompt = "座標情報NCプログラムを格納するフォルダを選んでください";
using core::kStopProcessing;
constexpr const char* kBadFileName = "ファイル名が正しくありません。";
constexpr const char* kIncompleteProgram = "NCプログラムが完成していません。";
constexpr const char* kProgramNotCurrent = "NCプログラムが現在のシートの内容と一致していません。";
constexpr const char* kCreateAgain = "再度NCプログラムの作成を行ってから、出力してください。";
constexpr std::string_view kOn = "True";
constexpr std::string_view kPercentLine = "%";
constexpr std::string_view kProgramEnd = "M30";

// The chosen folder cannot be opened (gone, not a folder, replaced by a link, not readable).
void refuseFolder(const wb::FileError& e, const std::string& folder) {
    const std::string cause = e.osError() == ELOOP
                                  ? "フォルダ 「" + folder + "」 はリンクになっているため、開けません。"
                                  : "フォルダ 「" + folder + "」 を開けません。";
    wb::refuse({cause, "原因：" + e.reason(), kStopProcessing}, host::kOkOnly | host::kCritical);
}

std::string notAFile(const std::string& fileName) {
    return "フォルダ内の 「" + fileName + "」 はファイルではないため、上書きできません。";
}

// The file cannot be created, written, flushed to disk or put in place. The message says what
// holds at this moment: the folder gone, something that is no file put at the name, and whether
// the file that stood at the name when the user was asked (`asked`) is still there.
void refuseFile(const wb::FileError& e, const wb::OpenFolder& dir, const std::string& folder,
                const std::string& fileName, const std::string& name, const std::optional<wb::FolderEntry>& asked) {
    const std::string cause = name + " を作成できませんでした。";
    if (dir.removed()) {
        wb::refuse({cause, "原因：フォルダ 「" + folder + "」 がなくなりました。", kStopProcessing},
                   host::kOkOnly | host::kCritical);
        return;
    }
    std::optional<wb::FolderEntry> now;
    try {
        now = dir.entry(fileName);
    } catch (const wb::FileError&) {}
    if (now && now->kind == wb::EntryKind::Other) {
        wb::refuse({notAFile(fileName), kStopProcessing}, host::kOkOnly | host::kCritical);
        return;
    }
    std::string oldFile;
    if (asked && now) {
        if (now->sameAs(*asked))
            oldFile = "元の " + name + " はそのまま残っています。";
        else if (now->kind == wb::EntryKind::None)
            oldFile = "元の " + name + " はなくなっています。";
        // another file put at the name meanwhile: nothing is said of the old one
    }
    const std::string reason = "原因：" + e.reason();
    if (oldFile.empty()) return wb::refuse({cause, reason, kStopProcessing}, host::kOkOnly | host::kCritical);
    wb::refuse({cause, reason, oldFile, kStopProcessing}, host::kOkOnly | host::kCritical);
}

// The program on the sheet is complete: a first line, and "M30" as its last non-empty line.
bool isCompleteProgram(const wb::Sheet& sheet) {
    const std::string first = sheet.text(mnp::kFirstProgramRow, mnp::kProgramColumn);
    if (first.empty()) return false;
    const int64_t last = sheet.lastRow(mnp::kProgramColumn);
    return last >= mnp::kFirstProgramRow && sheet.text(last, mnp::kProgramColumn) == kProgramEnd;
}

}  // namespace

NcFileOutputState& state() { return moduleState.get(); }

void outputMainNcProgram() {
    auto& s = state();
    s.outputMode = kMainMode;
    s.outputCancelFlag = 0;
    // A stopped creation leaves a program without its closing lines: it is not exported.
    if (!isCompleteProgram(wb::sheetByTab(mnp::kTabName))) {
        wb::refuse({kIncompleteProgram, kStopProcessing}, host::kOkOnly | host::kCritical);
        return;
    }
    // A program made from other inputs than the sheets' as they stand (changed since, or left by a
    // refused creation or a failed load) is not exported; a hand edit of the program sheet is.
    if (!ProgramRecord::matchesSheets()) {
        wb::refuse({kProgramNotCurrent, kCreateAgain, kStopProcessing}, host::kOkOnly | host::kCritical);
        return;
    }
    pickOutputFolder();
    if (s.outputCancelFlag == -1) return;

    const wb::Sheet post = wb::sheet(ps::kSheet);
    const std::string headPercent = post.text(ps::kHeadPercent);
    const std::string endPercent = post.text(ps::kEndPercent);
    const std::string oPrefix = post.text(ps::kFileNamePrefixO);
    const std::string extension = post.text(ps::kFileExtension);
    writeSheetToNcFile(s.outputFolder, mnp::kTabName, static_cast<int16_t>(mnp::kFirstProgramRow),
                       static_cast<int16_t>(mnp::kProgramColumn), headPercent, endPercent, oPrefix, extension);

    wb::sheet(layout::make_program::kCodeName).select();
    wb::sheet(mnp::kSheet).setVisible(false);
}

void pickOutputFolder() {
    auto& s = state();
    const char* prompt = s.outputMode == kMainMode ? kMainPrompt : s.outputMode == kPositionMode ? kPositionPrompt : "";
    const std::optional<std::string> folder = wb::chooseFolder(prompt, wb::workbookFolder());
    if (!folder) {
        wb::refuse(s.outputCancelFlag, {kStopProcessing}, host::kOkOnly | host::kCritical);
        return;
    }
    s.outputFolder = Variant(*folder);
}

void writeSheetToNcFile(const Variant& folder, std::string_view sheetName, int16_t startRow, int16_t column,
                        std::string_view headPercent, std::string_view endPercent, std::string_view oPrefix,
                        std::string_view extension) {
    const wb::Sheet sheet = wb::sheetByTab(sheetName);
    const std::string first = sheet.text(startRow, column);
    std::string name = programFileName(first);
    if (oPrefix == kOn) name = "O" + name;

    const std::optional<fs::path> path = ncFilePath(core::toText(folder), name, extension);
    if (!path) {
        wb::refuse({kBadFileName, kStopProcessing}, host::kOkOnly | host::kCritical);
        return;
    }
    // The folder is opened once: the look-up, the new file and its rename all happen in it.
    std::optional<wb::OpenFolder> dir;
    try {
        dir.emplace(path->parent_path());
    } catch (const wb::FileError& e) {
        refuseFolder(e, path->parent_path().string());
        return;
    }
    const std::string fileName = path->filename().string();
    // What stood at the name when the user was asked about it (nothing for a new file).
    std::optional<wb::FolderEntry> asked;
    try {
        const wb::FolderEntry entry = dir->entry(fileName);
        if (entry.kind == wb::EntryKind::Other) {
            wb::refuse({notAFile(fileName), kStopProcessing}, host::kOkOnly | host::kCritical);
            return;
        }
        if (entry.kind != wb::EntryKind::None) asked = entry;
        if (asked) {
            const int32_t answer = wb::msgBox(wb::lines({name + " は既に存在します。", "上書きしますか？"}),
                                              host::kYesNo | host::kQuestion, "");
            if (answer != host::kAnswerYes) {
                wb::msgBox(name + " の上書きを中止しました。", host::kOkOnly | host::kCritical);
                return;
            }
        }

        // The program's lines are read in one block before the file is created.
        const int64_t last = sheet.lastRow(column);
        core::VariantArray lines;
        if (last >= startRow) lines = sheet.values(wb::cellRange(startRow, column, last, column));

        // Written whole under a temporary name, then put in place: a failure leaves the old file.
        wb::TextFileWriter file(*dir, fileName);
        if (headPercent == kOn) file.printLine(kPercentLine);
        if (lines.isAllocated())
            for (int64_t r = lines.lower1(); r <= lines.upper1(); ++r) file.printLine(core::toText(lines(r, 1)));
        if (endPercent == kOn) file.printLine(kPercentLine);
        file.commit();
    } catch (const wb::FileError& e) {
        refuseFile(e, *dir, path->parent_path().string(), fileName, name, asked);
        return;
    }
    wb::msgBox(name + " を作成しました。", host::kOkOnly | host::kInformation);
}

Variant ncWordValue(std::string_view line, std::string_view letter) {
    const std::string word = core::toText(formulas::CalcUtil::readNcWord(line, letter, "value"));
    return word.empty() ? Variant() : Variant(word);
}

std::string programFileName(std::string_view firstLine) {
    if (firstLine.starts_with('O')) return core::toText(ncWordValue(firstLine, "O"));
    if (firstLine.starts_with(';')) return NcProgramCheck::removeAll(std::string(firstLine), ";");
    return std::string();
}

std::optional<fs::path> ncFilePath(std::string_view folder, const std::string& name, std::string_view extension) {
    // An empty name, or one that begins with ".", would hide the file (".txt", "..txt").
    if (folder.empty() || name.empty() || name.front() == '.' || !staysInFolder(name) || !staysInFolder(extension))
        return std::nullopt;
    fs::path dir = fs::path(std::string(folder)).lexically_normal();
    if (!dir.has_filename() && dir.has_parent_path() && dir != dir.root_path()) dir = dir.parent_path();
    const std::string fileName = name + "." + std::string(extension);
    // the name "." with an empty extension would be "..", the folder's parent
    if (fileName == "." || fileName == "..") return std::nullopt;
    const fs::path p = dir / fileName;
    if (p.parent_path() != dir || p.filename() != fs::path(fileName) || p.lexically_normal() != p) return std::nullopt;
    return p;
}

bool staysInFolder(std::string_view part) {
    if (part.find('/') != std::string_view::npos || part.find('\\') != std::string_view::npos ||
        part.find("..") != std::string_view::npos)
        return false;
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace zel::nc::NcFileOutput
