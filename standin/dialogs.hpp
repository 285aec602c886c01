// The in-memory host's dialogs and debug output: message boxes and file choices answered from a
// script, the folder choice below a root, and the debug lines. A question or choice without a
// scripted answer is told to onUnscripted (by default printed to stderr, then the process aborts)
// and answers as cancelled; a scripted folder outside the root is refused the same way
// (onRefused).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zelcore/host.hpp"

namespace zel::standin {

struct MessageBox {
    std::string prompt;
    int32_t buttons = 0;  // button set + icon
    std::string title;
    int32_t answer = 0;
};

class Dialogs : public host::IDialogs {
public:
    int32_t msgBox(std::string_view prompt, int32_t buttons, std::string_view title, int32_t& answer) noexcept override;
    int32_t chooseFile(std::string_view title, std::string_view startFolder, std::string_view filter, std::string& path,
                       bool& chosen) noexcept override;

    // Answers for the next questions (Yes/No, Yes/No/Cancel boxes), in order. OK-only boxes are
    // answered OK without a script. An unscripted question calls onUnscripted and answers Cancel.
    void scriptAnswer(int32_t answer) { answers_.push_back(answer); }
    // Files for the next file choices; std::nullopt cancels.
    void scriptFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    std::vector<MessageBox> shown;
    std::function<void(const MessageBox&)> onUnscripted;  // default: print to stderr and abort
    size_t pendingAnswers() const noexcept { return answers_.size(); }
    // Takes back the answers queued after the first `kept` that no question has taken (an answer
    // queued for a question that was never asked must not answer a later one).
    void takeBackAnswers(size_t kept) {
        while (answers_.size() > kept) answers_.pop_back();
    }
    // Titles of the file choices shown, in order.
    std::vector<std::string> fileTitles;
    size_t pendingFiles() const noexcept { return files_.size(); }

private:
    std::deque<int32_t> answers_;
    std::deque<std::optional<std::string>> files_;
};

// The shell's folder dialog: only its root folder (startFolder) and the folders below it can be
// chosen. A scripted folder outside the root cannot come from the dialog: it is refused (the
// choice answers as cancelled and onRefused is told). A chosen folder is returned as an
// absolute, normal path.
class FolderChoice : public host::IFolderChoice {
public:
    int32_t chooseFolder(std::string_view title, std::string_view startFolder, std::string& folder,
                         bool& chosen) noexcept override;
    void scriptFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }
    std::vector<std::string> titles;
    // The root folder of each choice shown, in order.
    std::vector<std::string> roots;
    std::function<void(std::string_view)> onUnscripted;  // default: print to stderr and abort
    // A scripted folder outside the root (folder, root); default: print to stderr and abort.
    std::function<void(std::string_view, std::string_view)> onRefused;
    // Whether `folder` is `root` or a folder below it (both made absolute and normal; an empty
    // root allows every folder).
    static bool isInside(std::string_view folder, std::string_view root);
    size_t pendingFolders() const noexcept { return folders_.size(); }

private:
    std::deque<std::optional<std::string>> folders_;
};

// The host's debug output: one record per call (a text with line breaks stays one record).
class DebugOutput : public host::IDebugOutput {
public:
    void print(std::string_view line) noexcept override;
    std::vector<std::string> lines;
};

}  // namespace zel::standin
