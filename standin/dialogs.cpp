// The stand-in's dialogs: message boxes, file and folder choices answered from a script, and the
// debug output. A question without a scripted answer is a loud failure by default.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "standin/dialogs.hpp"

namespace zel::standin {

namespace {

// The status each dialog call returns when building its record or copying a string throws.
constexpr int32_t kErrOutOfMemory = 7;

// Prints to stderr and ends the process; the %.*s form is used because a string_view need not end
// in a null character.
[[noreturn]] void failLoudly(std::string_view what, std::string_view text) noexcept {
    std::fprintf(stderr, "standin: unscripted %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    std::abort();
}

// A folder as an absolute path without "." and ".." parts and without a trailing separator;
// links are resolved where the folders exist.
std::filesystem::path absoluteFolder(std::string_view folder) {
    // The error_code overloads keep a missing or unreadable folder from throwing here, and
    // weakly_canonical resolves links only for the part of the path that exists.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(
        std::filesystem::absolute(std::filesystem::path(std::string(folder)), ec), ec);
    // On any error it falls back to plain lexical normalising without resolving links; this
    // overload can throw, which the caller's try catches.
    if (ec) p = std::filesystem::absolute(std::filesystem::path(std::string(folder))).lexically_normal();
    // Strips a trailing separator: "/tmp/x/" becomes "/tmp/x", while "/" has no relative part and
    // stays as it is.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

void reportUnscripted(const std::function<void(const MessageBox&)>& hook, const MessageBox& box,
                      std::string_view what) noexcept {
    // With no hook installed the process aborts, so the caller never sees the cancelled answer.
    if (!hook) failLoudly(what, box.prompt);
    // The hook runs inside a noexcept path, so anything it throws is swallowed here.
    try {
        hook(box);
    } catch (...) {
        // The hook's own failure must not cross into the library.
    }
}

}  // namespace

int32_t Dialogs::msgBox(std::string_view prompt, int32_t buttons, std::string_view title, int32_t& answer) noexcept {
    try {
        MessageBox box{std::string(prompt), buttons, std::string(title), host::kAnswerOk};
        // Only the low three bits choose the button set, so an OK-only box with an icon still
        // takes no scripted answer and leaves the queue untouched.
        if ((buttons & 7) != host::kOkOnly) {
            if (!answers_.empty()) {
                box.answer = answers_.front();
                answers_.pop_front();
            } else {
                // Cancel is set before reporting so the hook sees the answer the caller will get.
                box.answer = host::kAnswerCancel;
                reportUnscripted(onUnscripted, box, "question");
            }
        }
        answer = box.answer;
        // Every box, scripted or not, is recorded; the answer was copied out before the move.
        shown.push_back(std::move(box));
        return host::kOk;
    } catch (...) {
        // If the throw comes before the answer is written, answer keeps whatever the caller passed
        // in.
        return kErrOutOfMemory;
    }
}

int32_t Dialogs::chooseFile(std::string_view title, std::string_view startFolder, std::string_view filter,
                            std::string& path, bool& chosen) noexcept {
    try {
        // The title is recorded first, so unscripted choices also appear in fileTitles.
        fileTitles.emplace_back(title);
        chosen = false;
        // Outputs are reset up front so every return path reads as cancelled unless a path is
        // taken below.
        path.clear();
        if (files_.empty()) {
            MessageBox box{"file choice: " + std::string(title), host::kOkOnly, std::string(title),
                           host::kAnswerCancel};
            reportUnscripted(onUnscripted, box, "file choice");
            return host::kOk;
        }
        // A scripted nullopt still uses up its slot and cancels the choice.
        std::optional<std::string> next = std::move(files_.front());
        files_.pop_front();
        if (next) {
            path = std::move(*next);
            chosen = true;
        }
        return host::kOk;
    } catch (...) {
        return kErrOutOfMemory;
    }
}

int32_t FolderChoice::chooseFolder(std::string_view title, std::string_view startFolder, std::string& folder,
                                   bool& chosen) noexcept {
    try {
        titles.emplace_back(title);
        roots.emplace_back(startFolder);
        chosen = false;
        folder.clear();
        if (folders_.empty()) {
            // Same rule as reportUnscripted, but this hook takes only the title.
            if (!onUnscripted) failLoudly("folder choice", title);
            try {
                onUnscripted(title);
            } catch (...) {}
            return host::kOk;
        }
        std::optional<std::string> next = std::move(folders_.front());
        folders_.pop_front();
        if (!next) return host::kOk;
        // A refused folder leaves folder empty and chosen false, exactly like a cancel.
        if (!isInside(*next, startFolder)) {
            if (!onRefused) failLoudly("folder outside the dialog's root", *next);
            try {
                onRefused(*next, startFolder);
            } catch (...) {}
            return host::kOk;
        }
        // The caller gets the normalised absolute form, not the scripted text.
        folder = absoluteFolder(*next).string();
        chosen = true;
        return host::kOk;
    } catch (...) {
        return kErrOutOfMemory;
    }
}

bool FolderChoice::isInside(std::string_view folder, std::string_view root) {
    if (root.empty()) return true;
    const std::filesystem::path f = absoluteFolder(folder), r = absoluteFolder(root);
    // Walks the root's parts in step with the folder's; extra folder parts mean deeper. With root
    // /a/b: /a/b/c is inside, /a/bc fails at "bc", /a runs out and fails.
    auto fi = f.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
        if (ri->empty()) continue;  // the empty last element of a path with a trailing separator
        if (fi == f.end() || *fi != *ri) return false;
    }
    return true;
}

void DebugOutput::print(std::string_view line) noexcept {
    try {
        // A line that cannot be stored is simply dropped.
        lines.emplace_back(line);
    } catch (...) {
        // Debug output is best effort.
    }
}

}  // namespace zel::standin
