// zelwork: the command-line host of zelcore on this machine.
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "cli/demo.hpp"
#include "cli/formula_units.hpp"
#include "cli/library.hpp"
#include "cli/script.hpp"
#include "cli/values.hpp"

namespace {

// Printed directly before scriptHelp(), whose text follows the final heading about the script
// commands, so the two are printed in that order.
const char* kUsage =
    "zelwork - runs the zelcore gear-machining engine on an in-memory workbook\n"
    "\n"
    "usage:\n"
    "  zelwork [--lib PATH] formula NAME [ARG ...]  evaluate a formula function, print its value\n"
    "  zelwork [--lib PATH] formula --list          list the cell formulas and the other functions, with\n"
    "                                               their arguments and units (mm, deg, rad)\n"
    "  zelwork [--lib PATH] run FILE                play a script on the workbook (- reads stdin)\n"
    "  zelwork [--lib PATH] demo [--out DIR] [--save FILE.json] [--plots DIR]\n"
    "                                               the example job: hob generation of a sample gear,\n"
    "                                               its chamfers, ball deburring and semitopping; prints\n"
    "                                               the tables, writes the NC file O1234.txt into DIR\n"
    "                                               (default: the current directory), saves the job into\n"
    "                                               a job database of a temporary folder and loads it back;\n"
    "                                               --plots DIR: every chart the job filled, drawn as\n"
    "                                               SVG into DIR (<sheet>-<chart number>.svg)\n"
    "  zelwork demo --script                        print the example as a script for `run` (run it in an\n"
    "                                               empty folder: it makes its files there)\n"
    "  zelwork --help                               this text\n"
    "\n"
    "NAME is a function's name (arcCos), Module.name (GearToothMath.arcCos) or its export\n"
    "(zel_GearToothMath_arcCos). An ARG that reads as a number is passed as a number, any other\n"
    "as text; a leading ' passes the rest as text ('12); an empty ARG is the empty value.\n"
    "A failing function prints #VALUE!, as a cell would show it, says why on stderr and exits with 1.\n"
    "Numbers are printed with 15 significant digits, as the workbook shows them (`format json` in a\n"
    "script: their exact value).\n"
    "An entry that ends through a run-time error is reported on stderr and `run` exits with 1,\n"
    "unless an expect-error line before it names that error number. So does a refusal, a message\n"
    "box whose last line stops the work (処理を中止します。, 計算を中止します。 ...): its first line goes\n"
    "to stderr, unless an expect-refusal line before the step announced it.\n"
    "The workbook's folder, the root of every folder choice, is the current directory (demo: DIR).\n"
    "The library is --lib PATH, else $ZELCORE_LIB, else the zelcore library built with zelwork.\n"
    "\n"
    "Script commands of `run` (one a line; # comment; SHEET is a code or tab name; a VALUE that\n"
    "reads as a number is a number, ' forces text, \"\" is the empty value):\n";

// A command line zelwork cannot take: the reason, and where the whole usage is.
int usageError(const std::string& message) {
    std::cerr << "zelwork: " << message << "\n"
              << "zelwork: see `zelwork --help` for the commands\n";
    // Status 2 marks a command line that zelwork could not take, apart from 1 for a command that
    // ran and failed.
    return 2;
}

// The workbook of a command lives until the process ends: the system takes its memory back at
// once instead of freeing it cell by cell. (A plain pointer, so that it stays reachable to the
// end for leak checkers.)
zel::standin::Host* keptHost = nullptr;
// Takes ownership of the host; if a host is already kept, it is deleted before the new one is
// kept.
void keepUntilExit(std::unique_ptr<zel::standin::Host> host) {
    if (keptHost) delete keptHost;  // only ever one workbook per command
    keptHost = host.release();
}

// What `formula` evaluates: the functions of the workbook's cell formulas, then the other
// functions of the library under their own heading.
int listFormulas(const zel::cli::Library& lib) {
    // The two kinds are printed in this order, each under its heading, with entries in catalogue
    // order; entries of other kinds are not listed.
    const struct {
        int32_t kind;
        const char* heading;
    } groups[] = {
        {ZEL_ENTRY_FORMULA, "# cell formulas: the functions the workbook's cells call"},
        {ZEL_ENTRY_FUNCTION, "# other functions: entries of the workbook's code that return a value"},
    };
    std::printf(
        "# units: [mm] millimetres, [deg] degrees, [rad] radians, [text] a text; an argument without one\n"
        "# is a count, a coefficient or a plain number; -> the result's unit\n");
    for (const auto& g : groups) {
        std::printf("\n%s\n", g.heading);
        for (const auto& e : lib.catalog()) {
            if (e.kind != g.kind) continue;
            // Only cell formulas get the "(units not listed)" mark; other functions without a
            // table row just show their argument text.
            const bool unlisted = e.kind == ZEL_ENTRY_FORMULA && !zel::cli::formulaUnitsKnown(e);
            std::printf("%s%s\n", zel::cli::formulaSignature(e).c_str(), unlisted ? "  (units not listed)" : "");
        }
    }
    return 0;
}

int evaluate(zel::cli::Library& lib, const std::string& name, const std::vector<std::string>& argTexts) {
    // Only formula and function entries are searched, so a procedure of the same name is reported
    // as not found.
    auto found = lib.find(name, {ZEL_ENTRY_FORMULA, ZEL_ENTRY_FUNCTION});
    if (found.empty()) return usageError("no formula function named '" + name + "' (see: zelwork formula --list)");
    // A bare member name that two modules share matches twice; it is refused rather than guessed,
    // and each Module.member is listed so the user can name one.
    if (found.size() > 1) {
        std::string names;
        for (auto* e : found) names += std::string(" ") + e->module + "." + e->member;
        return usageError("'" + name + "' is ambiguous:" + names);
    }
    const ZelEntryInfo& e = *found.front();
    // The count is checked here because the call below passes the array and its size straight to
    // the entry.
    if (static_cast<int32_t>(argTexts.size()) != e.argc)
        return usageError(std::string(e.module) + "." + e.member + " takes " + std::to_string(e.argc) +
                          " argument(s) (" + e.arguments + "), not " + std::to_string(argTexts.size()));
    auto fn = reinterpret_cast<ZelFormulaFn>(lib.symbol(e.name));
    if (!fn) return usageError(std::string("the library does not export ") + e.name);

    // Each evaluation gets a fresh default host, wired to the library's entries by connect before
    // the call.
    auto host = zel::standin::makeDefaultHost();
    // A question the function asks cannot be answered here; it is only reported and does not
    // change the exit status.
    host->dialogs.onUnscripted = [](const zel::standin::MessageBox& box) {
        std::cerr << "zelwork: unanswered question: " << box.prompt << "\n";
    };
    zel::standin::connect(*host, lib.entries());

    // A deque, because its elements stay in place as it grows, so each parsed value may keep
    // referring to its own stored text while later arguments are added.
    std::deque<std::string> storage;
    std::vector<ZelValue> args;
    for (const auto& t : argTexts) {
        storage.emplace_back();
        args.push_back(zel::cli::parseArgument(t, storage.back()));
    }
    ZelValue result{};
    // The entry fills result; with no arguments the count is 0.
    fn(&result, args.data(), static_cast<int32_t>(args.size()));
    // Message boxes go to stderr, so stdout carries only the result line.
    for (const auto& box : host->dialogs.shown) std::cerr << "[message] " << box.prompt << "\n";
    std::cout << zel::cli::formatValue(result) << "\n";
    // An error value is printed as the cell shows it; why it came goes to stderr, and the
    // command fails.
    const bool failed = result.kind == ZEL_ERROR;
    if (failed) {
        const std::string function = std::string(e.module) + "." + e.member, value = zel::cli::formatValue(result);
        std::string description;
        // A nonzero number means the entry ended through a run-time error; 0 means the function
        // returned the error value itself.
        if (const int32_t number = lib.lastError(description); number != 0)
            std::cerr << "zelwork: " << function << " failed: run-time error " << number
                      << (description.empty() ? "" : ": " + description)
                      << (number == 13 ? " (an argument that the function takes as a number is no number)" : "")
                      << ", so its value is " << value << "\n";
        else
            std::cerr << "zelwork: " << function << " gave the error value " << value << " as its result\n";
    }
    // The result is released through the library that made it, and the library is torn down before
    // the host is handed to keepUntilExit.
    lib.release(&result);
    lib.entries().tearDown();
    keepUntilExit(std::move(host));
    // Status 1 for an error value even though the value was printed.
    return failed ? 1 : 0;
}

// Folder choices that the script cannot answer, or answers with a folder outside the root.
void reportFolderFailures(zel::standin::Host& host, bool& unanswered) {
    // Both callbacks set the caller's flag, so a folder choice left unanswered or refused makes
    // the command end with status 1 even when the run itself succeeds.
    host.folders.onUnscripted = [&](std::string_view title) {
        unanswered = true;
        std::cerr << "zelwork: unanswered folder choice: " << title << "\n";
    };
    host.folders.onRefused = [&](std::string_view folder, std::string_view root) {
        unanswered = true;
        std::cerr << "zelwork: the folder choice cannot give " << folder << ": it is not inside the workbook's folder "
                  << root << "\n";
    };
}

int runDemo(zel::cli::Library& lib, const std::string& saveFile, const std::string& outDir,
            const std::string& plotDir) {
    std::error_code ec;
    // The absolute call below overwrites this call's error code; the is_directory test decides
    // whether the folder can be used.
    std::filesystem::create_directories(outDir, ec);
    const std::filesystem::path folder = std::filesystem::absolute(outDir, ec).lexically_normal();
    if (ec || !std::filesystem::is_directory(folder)) {
        std::cerr << "zelwork: cannot use " << outDir << " as the output folder\n";
        return 1;
    }
    std::string folderText = folder.string();
    // A trailing slash is dropped unless the path is the root "/": "out/" in /work becomes
    // "/work/out/" after normalising, then "/work/out".
    if (folderText.size() > 1 && folderText.back() == '/') folderText.pop_back();
    // The host is rooted at this folder, which the usage text calls the workbook's folder for the
    // demo.
    auto host = zel::standin::makeDefaultHost(folderText);
    bool unanswered = false;
    host->dialogs.onUnscripted = [&](const zel::standin::MessageBox& box) {
        unanswered = true;
        std::cerr << "zelwork: unanswered question: " << box.prompt << "\n";
    };
    reportFolderFailures(*host, unanswered);
    zel::standin::connect(*host, lib.entries());
    // The demo's own status, an unanswered question and a refused folder each lead to status 1.
    int status = zel::cli::runDemo(lib, *host, std::cout, std::cerr, saveFile, plotDir);
    lib.entries().tearDown();
    keepUntilExit(std::move(host));
    return status != 0 || unanswered ? 1 : 0;
}

int runFile(zel::cli::Library& lib, const std::string& file) {
    std::ifstream f;
    std::istream* in = &std::cin;
    if (file != "-") {
        // A directory gets its own message before any attempt to open it, rather than the general
        // "cannot read".
        if (std::error_code ec; std::filesystem::is_directory(file, ec)) {
            std::cerr << "zelwork: cannot read " << file << ": it is a directory, not a script\n";
            return 1;
        }
        f.open(file);
        if (!f) {
            std::cerr << "zelwork: cannot read " << file << "\n";
            return 1;
        }
        in = &f;
    }
    std::error_code ec;
    // The host is rooted at the current directory; if current_path fails, its result is an empty
    // path, so an empty root is passed.
    auto host = zel::standin::makeDefaultHost(std::filesystem::current_path(ec).string());
    bool unanswered = false;
    host->dialogs.onUnscripted = [&](const zel::standin::MessageBox& box) {
        unanswered = true;
        std::cerr << "zelwork: unanswered question: " << box.prompt << "\n";
    };
    reportFolderFailures(*host, unanswered);
    zel::standin::connect(*host, lib.entries());
    // Handlers that connect could not bind are reported only; they do not change the exit status.
    for (const auto& line : host->unboundEvents)
        std::cerr << "zelwork: the workbook has nothing for the event handler " << line << "\n";
    // The script's name is given as "stdin" for -, else as the file name given.
    auto result = zel::cli::runScript(lib, *host, *in, std::cout, std::cerr, file == "-" ? "stdin" : file);
    lib.entries().tearDown();
    keepUntilExit(std::move(host));
    return result.status != 0 || unanswered ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the command only --help/-h and --lib are taken; the first other word ends the loop
    // and is read as the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string libPath;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            // --help counts anywhere before the command, even after --lib, and no library is
            // loaded for it.
            std::cout << kUsage << zel::cli::scriptHelp();
            return 0;
        }
        if (args[i] == "--lib") {
            if (i + 1 >= args.size()) return usageError("--lib needs a path");
            libPath = args[++i];
            continue;
        }
        break;
    }
    if (i >= args.size()) return usageError("no command given");
    std::string command = args[i++];
    if (command != "formula" && command != "run" && command != "demo")
        return usageError("unknown command '" + command + "'");
    std::string saveFile, plotDir;
    std::string outDir = ".";
    if (command == "demo") {
        // --script must be the only word after demo; the script is printed without loading the
        // library.
        if (i < args.size() && args[i] == "--script") {
            if (i + 1 != args.size()) return usageError("demo --script takes nothing more");
            std::cout << zel::cli::demoScript();
            return 0;
        }
        // Options are read in pairs, and a repeated option keeps its last value: "demo --out a
        // --out b" writes into b.
        for (; i < args.size(); i += 2) {
            if (args[i] != "--save" && args[i] != "--out" && args[i] != "--plots")
                return usageError("demo takes --out DIR, --save FILE, --plots DIR or --script, not '" + args[i] + "'");
            if (i + 1 >= args.size()) return usageError("demo " + args[i] + " needs a value");
            if (args[i + 1].empty())
                return usageError("demo " + args[i] + " needs a " + (args[i] == "--save" ? "file" : "folder") +
                                  " name, not an empty one");
            (args[i] == "--save" ? saveFile : args[i] == "--out" ? outDir : plotDir) = args[i + 1];
        }
    }
    // From here formula and run have at least one more word, so args[i] exists for the checks and
    // calls below.
    if (command != "demo" && i >= args.size())
        return usageError(command == "run" ? "run needs a FILE" : "formula needs a NAME or --list");
    if (command == "formula" && args[i] == "--list" && i + 1 != args.size())
        return usageError("formula --list takes nothing more");

    std::unique_ptr<zel::cli::Library> lib;
    try {
        // The library is loaded only after the command line has passed these checks; a load
        // failure exits with 1, not 2.
        lib = std::make_unique<zel::cli::Library>(libPath.empty() ? zel::cli::defaultLibraryPath() : libPath);
    } catch (const std::exception& e) {
        std::cerr << "zelwork: " << e.what() << "\n";
        return 1;
    }
    if (command == "demo") return runDemo(*lib, saveFile, outDir, plotDir);
    if (command == "run") {
        // This check comes after loading, so a library that cannot be loaded is reported first.
        if (i + 1 != args.size()) return usageError("run takes one FILE");
        return runFile(*lib, args[i]);
    }
    // --list was accepted above only as the last word.
    if (args[i] == "--list") return listFormulas(*lib);
    std::string name = args[i++];
    // Every word after NAME is an argument, including one that begins with "--".
    return evaluate(*lib, name, std::vector<std::string>(args.begin() + static_cast<long>(i), args.end()));
}
