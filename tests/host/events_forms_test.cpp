// Events and forms end to end, in process: handlers bound from the event catalogue, sheet change
// events, control events, form instances, modal Show, and a stop of the whole run across nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry.hpp"
#include "core/runtime.hpp"
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "support/abi_values.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

namespace {

// What the handlers saw (outside module state, so that a reset does not wipe it).
struct Seen {
    // changes counts every run of onProbeChange, and targets keeps each run's address text in
    // order, so a test can check both how often the handler ran and with which range.
    int changes = 0;
    std::vector<std::string> targets;
    // When set, onProbeChange writes A1 of wsProbe again, so each change raises a new change event
    // nested inside the one before it.
    bool recurse = false;
    bool afterWrite = false;
    // Stays -1 until writeProbeBlock reaches its end; it then holds the change count as it stood
    // once setRange had returned, which shows whether the handler ran inside the write.
    int changesWhenWriteReturned = -1;
    int initializes = 0;
    int textChanges = 0;
    // When set, the TextBox1 Change handler stops the whole run; the nested stop test uses it to
    // end entries three levels deep.
    bool stopInTextChange = false;
    std::vector<std::string> clicks;
    // afterSetInClick and afterShow are set only after the call before them returns, so a false
    // value means that entry was abandoned.
    bool afterSetInClick = false;
    bool afterShow = false;
    int checkBoxClicks = 0;
    std::string text;
};
// Kept outside the module state so a reset after a stop does not clear it; EventsTest::SetUp
// clears it instead by assigning a fresh Seen.
Seen seen;

struct ProbeModule {
    int value = 0;
};
// Procedures set value to a nonzero number before a write or a Show; the stop test expects 0
// afterwards, because the stop reset the module.
zel::core::ModuleState<ProbeModule> probeModule("EventsProbe");

using zel::core::Variant;

}  // namespace

// ---- the probe's entries and their lines in the event catalogue ----------------------------------

ZEL_PROCEDURE(EventsProbe, onProbeChange, "target") {
    ++seen.changes;
    // a.text(0) is the address of the changed range as text, for example "B2:C4" after
    // writeProbeBlock.
    seen.targets.push_back(a.text(0));
    // Writing cell (1, 1) of the same sheet from inside its own Change handler raises another
    // Change; the chain ends only when the host's event depth bound turns it into a run-time
    // error.
    if (seen.recurse) zel::wb::sheet("wsProbe").setCell(1, 1, Variant(static_cast<double>(seen.changes)));
}
// Binds the entry to the Change event of the sheet whose code name is wsProbe; the empty control
// and the null argument mean a sheet-level event with no extra argument.
ZEL_EVENT(EventsProbe, onProbeChange, "wsProbe", "", "Change", nullptr);

ZEL_PROCEDURE(EventsProbe, writeProbeBlock, "") {
    probeModule->value = 1;
    // A single write of a block two columns wide and three rows high; tests expect one Change with
    // the whole address, not one per cell, and a refused write on a protected sheet ends the
    // procedure here.
    zel::wb::sheet("wsProbe").setRange("B2:C4", Variant(1.0));
    seen.afterWrite = true;
    // Recorded after setRange returns, so it equals 1 only if the handler had already run before
    // the write returned.
    seen.changesWhenWriteReturned = seen.changes;
}

ZEL_PROCEDURE(EventsProbe, probeFormInitialize, "") {
    ++seen.initializes;
    // Setting the text raises TextBox1's Change, so each Initialize also adds one to textChanges;
    // the stop test counts this as the first of its two text changes.
    zel::wb::form("ProbeForm").control("TextBox1").setText("init");
}
// Initialize runs when an instance of the form is created, which a reference through wb::form does
// whenever the form is not loaded.
ZEL_EVENT(EventsProbe, probeFormInitialize, "ProbeForm", "", "Initialize", nullptr);

ZEL_PROCEDURE(EventsProbe, probeTextChange, "") {
    ++seen.textChanges;
    if (seen.stopInTextChange) {
        // Set just before the stop; the stop test still finds 0, because the stop resets module
        // state.
        probeModule->value = 99;
        // stopRun ends every entry of the run, including the click and the Show that led here.
        zel::core::stopRun();
    }
}
ZEL_EVENT(EventsProbe, probeTextChange, "ProbeForm", "TextBox1", "Change", nullptr);

// One entry serves two buttons; the catalogue passes which one.
ZEL_PROCEDURE(EventsProbe, probeButtonClick, "which") {
    // The argument comes from the catalogue line: "1" for CommandButton1 and "2" for
    // CommandButton2.
    seen.clicks.push_back(a.text(0));
    // Raises TextBox1's Change from inside the click, which adds one more nested entry under it.
    zel::wb::form("ProbeForm").control("TextBox1").setText("clicked " + a.text(0));
    // Stays false when the Change raised by the line above stopped the run.
    seen.afterSetInClick = true;
}
// The last field is passed to the entry as its one argument, so a single procedure can tell the
// two buttons apart.
ZEL_EVENT(EventsProbe, probeButtonClick, "ProbeForm", "CommandButton1", "Click", "1");
ZEL_EVENT(EventsProbe, probeButtonClick, "ProbeForm", "CommandButton2", "Click", "2");

ZEL_PROCEDURE(EventsProbe, probeCheckBoxClick, "") { ++seen.checkBoxClicks; }
ZEL_EVENT(EventsProbe, probeCheckBoxClick, "ProbeForm", "CheckBox1", "Click", nullptr);

ZEL_PROCEDURE(EventsProbe, setProbeCheckBox, "value") {
    // Raises CheckBox1's Click only if the value really changes; setting the value it already
    // holds raises nothing.
    zel::wb::form("ProbeForm").control("CheckBox1").setValue(Variant::boolean(a.boolean(0)));
}

ZEL_PROCEDURE(EventsProbe, showProbeModal, "") {
    probeModule->value = 5;
    // A modal show returns only after the form closes; meanwhile the test's onModal hook plays the
    // user's part.
    zel::wb::form("ProbeForm").show(true);
    // Not reached when a stop happened while the form was shown.
    seen.afterShow = true;
}

// Reading the text of a form that is not loaded creates it again and runs Initialize first, so
// seen.text becomes "init".
ZEL_PROCEDURE(EventsProbe, readProbeText, "") { seen.text = zel::wb::form("ProbeForm").control("TextBox1").text(); }

// A function entry bound to the workbook's BeforeClose; each call records "close" in clicks.
ZEL_FUNCTION(EventsProbe, probeBeforeClose, "cancel") {
    seen.clicks.push_back("close");
    // A true result cancels the close, which happens only when the test has set seen.text to "keep
    // open".
    return Variant::boolean(seen.text == "keep open");
}

namespace zel::test {
namespace {

// Design that SetUp defines: a text box, two command buttons, a check box, and three option
// buttons, the first two in group "A" and the third in "B".
standin::FormDesign probeForm() {
    standin::FormDesign f{"ProbeForm", "Probe", {}};
    // An empty group leaves the control outside any option group.
    auto add = [&](const char* name, const char* type, const char* group = "") {
        standin::ControlDesign c;
        c.name = name;
        c.typeName = type;
        c.group = group;
        f.controls.push_back(c);
    };
    add("TextBox1", "TextBox");
    add("CommandButton1", "CommandButton");
    add("CommandButton2", "CommandButton");
    add("CheckBox1", "CheckBox");
    add("OptionButton1", "OptionButton", "A");
    add("OptionButton2", "OptionButton", "A");
    add("OptionButton3", "OptionButton", "B");
    return f;
}

class EventsTest : public WorkbookTest {
protected:
    void SetUp() override {
        // The sheet and the form must exist before bindLibraryEvents runs, because the binder
        // reports as unbound any line that names a sheet, form or control the host lacks.
        WorkbookTest::SetUp();
        // Clears the handler record, which survives module resets and earlier tests.
        seen = Seen{};
        workbook().addSheet("wsProbe", "Probe");
        host->forms.define(probeForm());
        bindLibraryEvents();
    }
    standin::Sheet& probe() { return sheet("wsProbe"); }
    // Null while the form is not loaded, for example after the user unloads it or a stop closes
    // it.
    standin::Form* probeFormNow() { return host->forms.loaded("ProbeForm"); }
};

// ---- the catalogue and the binder ----------------------------------------------------------------

TEST_F(EventsTest, CatalogueNamesTheSourceControlEventAndFamilyArgumentOfEachHandler) {
    int32_t n = 0;
    // Returns the library's whole event catalogue and writes the number of lines into n.
    const ZelEventInfo* events = zel_EventCatalog(&n);
    std::vector<std::string> arguments;
    for (int32_t i = 0; i < n; ++i) {
        // Keeps only the two lines of probeButtonClick and skips every other line.
        if (std::string_view(events[i].entry) != "zel_EventsProbe_probeButtonClick") continue;
        EXPECT_STREQ(events[i].source, "ProbeForm");
        EXPECT_STREQ(events[i].event, "Click");
        EXPECT_EQ(events[i].kind, ZEL_ENTRY_PROCEDURE);
        EXPECT_EQ(events[i].function, reinterpret_cast<void*>(&zel_EventsProbe_probeButtonClick));
        // Builds "control=argument" strings such as "CommandButton1=1", which checks both lines
        // and their order in the catalogue.
        arguments.push_back(std::string(events[i].control) + "=" + events[i].argument);
    }
    EXPECT_EQ(arguments, (std::vector<std::string>{"CommandButton1=1", "CommandButton2=2"}));
    // Everything of the probe found its sheet, form and controls.
    for (const auto& line : host->unboundEvents) EXPECT_EQ(line.find("EventsProbe"), std::string::npos) << line;
}

TEST_F(EventsTest, BinderReportsLinesThatNameNothingOfTheHost) {
    // Each line names something the host cannot bind: a control missing from the form, a form that
    // does not exist, and a sheet line whose function pointer is null.
    ZelEventInfo lines[] = {
        {"zel_EventsProbe_probeCheckBoxClick", "ProbeForm", "NoSuchBox", "Click", nullptr, ZEL_ENTRY_PROCEDURE,
         reinterpret_cast<void*>(&zel_EventsProbe_probeCheckBoxClick)},
        {"zel_EventsProbe_probeCheckBoxClick", "NoSuchForm", "", "Initialize", nullptr, ZEL_ENTRY_PROCEDURE,
         reinterpret_cast<void*>(&zel_EventsProbe_probeCheckBoxClick)},
        {"zel_EventsProbe_probeCheckBoxClick", "wsProbe", "", "Change", nullptr, ZEL_ENTRY_PROCEDURE, nullptr},
    };
    // bindEvents returns the lines it could not bind, so a size of 3 means it refused all three.
    auto unbound = standin::bindEvents(*host, lines, 3);
    EXPECT_EQ(unbound.size(), 3u);
}

// ---- sheet change events -------------------------------------------------------------------------

TEST_F(EventsTest, AWriteRunsTheHandlerOnceWithTheWholeRangeBeforeItReturns) {
    // Calls the exported symbol directly with no arguments, as the host would.
    zel_EventsProbe_writeProbeBlock(nullptr, 0);
    EXPECT_TRUE(seen.afterWrite);
    EXPECT_EQ(seen.changesWhenWriteReturned, 1);
    // A single target covers all six cells of B2:C4.
    EXPECT_EQ(seen.targets, (std::vector<std::string>{"B2:C4"}));

    // an unchanged value is an assignment all the same
    zel_EventsProbe_writeProbeBlock(nullptr, 0);
    // Writing the same value again still counts as a change.
    EXPECT_EQ(seen.changes, 2);

    // the user's typing raises it too; formats, protection, visibility and selection do not
    probe().type("D5", host::CellValue::ofNumber(3));
    probe().setLocked(*a1::parse("A1"), false);
    probe().setInteriorColor(*a1::parse("A1"), 255);
    probe().select();
    probe().selectRange(*a1::parse("A1"));
    EXPECT_EQ(seen.targets, (std::vector<std::string>{"B2:C4", "B2:C4", "D5"}));
}

TEST_F(EventsTest, WithEventsOffNoHandlerRuns) {
    // Only sheet change events follow this switch; the control events test shows that control
    // events ignore it.
    app().setEnableEvents(false);
    zel_EventsProbe_writeProbeBlock(nullptr, 0);
    EXPECT_TRUE(seen.afterWrite);
    EXPECT_EQ(seen.changes, 0);
}

TEST_F(EventsTest, ALockedCellOfAProtectedSheetRefusesTheWriteWithoutAnEvent) {
    // Leaves B2:B4 unlocked and C2:C4 locked, so the block write covers cells of both kinds.
    probe().setLocked(*a1::parse("B2:B4"), false);  // column C stays locked
    probe().protect({});
    zel_EventsProbe_writeProbeBlock(nullptr, 0);
    EXPECT_FALSE(seen.afterWrite);
    // The entry ended at setRange with kErrApplication, so afterWrite was never set.
    EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
    EXPECT_EQ(seen.changes, 0);
    // The refusal stores nothing at all, not even the cells that were unlocked.
    EXPECT_EQ(probe().filledCellCount(), 0);  // nothing stored, not even the unlocked cells
}

TEST_F(EventsTest, RecursionPastTheBoundEndsAsARunTimeError) {
    seen.recurse = true;  // each handler writes the sheet again
    zel_EventsProbe_writeProbeBlock(nullptr, 0);
    EXPECT_TRUE(seen.afterWrite);
    // The handler ran kMaxEventDepth times before the next nested event became a run-time error
    // instead of a handler call.
    EXPECT_EQ(seen.changes, standin::kMaxEventDepth);
    EXPECT_EQ(core::lastEntryError().number, 28);
    // Every nested entry has unwound.
    EXPECT_EQ(core::entryDepth(), 0);
    // the host stays usable
    seen.recurse = false;
    probe().type("A2", host::CellValue::ofNumber(1));
    // With recurse off, one more typed change runs the handler exactly once, showing that events
    // are still on after the error.
    EXPECT_EQ(seen.changes, standin::kMaxEventDepth + 1);
}

// ---- control events ------------------------------------------------------------------------------

TEST_F(EventsTest, AControlEventRunsOnARealChangeOnlyAndWhateverTheEventSwitch) {
    // ABI boolean values passed as the single argument of setProbeCheckBox.
    const ZelValue yes = abiBoolean(true), no = abiBoolean(false);
    zel_EventsProbe_setProbeCheckBox(&yes, 1);
    EXPECT_EQ(seen.checkBoxClicks, 1);
    zel_EventsProbe_setProbeCheckBox(&yes, 1);  // its current value: nothing
    EXPECT_EQ(seen.checkBoxClicks, 1);
    // Control events run even with events switched off, unlike the sheet change events tested
    // above.
    app().setEnableEvents(false);
    zel_EventsProbe_setProbeCheckBox(&no, 1);
    EXPECT_EQ(seen.checkBoxClicks, 2);
    // A click by the user raises Click as well, which brings the count to 3.
    probeFormNow()->controlNamed("CheckBox1")->click();  // the user's click
    EXPECT_EQ(seen.checkBoxClicks, 3);
}

TEST_F(EventsTest, OptionButtonsOfOneGroupExcludeEachOther) {
    // Narrowed to standin::Form so the test can reach controlNamed; the assertion ends the test if
    // the cast yields null.
    auto* form = dynamic_cast<standin::Form*>(host->forms.form("ProbeForm"));
    ASSERT_NE(form, nullptr);
    // Reads an option button's state through a CellValue and returns its boolean.
    auto value = [&](const char* name) {
        host::CellValue v;
        form->controlNamed(name)->value(v);
        return v.boolean;
    };
    // Setting OptionButton3 in group B first lets the later clicks in group A show that they leave
    // it alone.
    form->controlNamed("OptionButton3")->click();
    form->controlNamed("OptionButton1")->click();
    EXPECT_TRUE(value("OptionButton1"));
    // Clicking OptionButton2 clears OptionButton1 in the same group.
    form->controlNamed("OptionButton2")->click();
    EXPECT_FALSE(value("OptionButton1"));
    EXPECT_TRUE(value("OptionButton2"));
    EXPECT_TRUE(value("OptionButton3"));  // another group
}

// ---- forms ---------------------------------------------------------------------------------------

TEST_F(EventsTest, AReferenceToAClosedFormCreatesItAgainAndRunsInitialize) {
    // The first reference creates the form, and its Initialize sets the text to "init".
    zel_EventsProbe_readProbeText(nullptr, 0);
    EXPECT_EQ(seen.initializes, 1);
    EXPECT_EQ(seen.text, "init");
    zel_EventsProbe_readProbeText(nullptr, 0);
    EXPECT_EQ(seen.initializes, 1);  // the same instance

    // The typed text is lost with the unloaded instance; the next reference creates a new one
    // whose Initialize sets "init" again.
    probeFormNow()->controlNamed("TextBox1")->enter(host::CellValue::ofText("typed"));
    probeFormNow()->unload();  // the user closes it
    EXPECT_EQ(probeFormNow(), nullptr);
    zel_EventsProbe_readProbeText(nullptr, 0);
    EXPECT_EQ(seen.initializes, 2);
    EXPECT_EQ(seen.text, "init");
}

TEST_F(EventsTest, ModalShowRunsTheUsersPartInPlaceAndReturnsAfterTheFormCloses) {
    std::vector<std::string> order;
    // Runs while show(true) has not yet returned, so afterShow still reads 0; clicking
    // CommandButton2 records "2" through the shared click entry.
    host->forms.onModal = [&](standin::Form& form) {
        order.push_back("inside, afterShow=" + std::to_string(seen.afterShow));
        form.controlNamed("CommandButton2")->click();
    };
    zel_EventsProbe_showProbeModal(nullptr, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"inside, afterShow=0"}));
    EXPECT_EQ(seen.clicks, (std::vector<std::string>{"2"}));
    EXPECT_TRUE(seen.afterShow);
    // The form is no longer loaded once the modal show has returned.
    EXPECT_EQ(probeFormNow(), nullptr);  // closed by the user at the end
    // The show log marks the single show as modal.
    EXPECT_EQ(host->forms.shownLog, (std::vector<std::string>{"ProbeForm (modal)"}));
}

TEST_F(EventsTest, ModelessShowReturnsAtOnceAndASecondShowDoesNothing) {
    auto* form = host->forms.form("ProbeForm");
    // Showing a form that is already visible returns kOk but adds nothing to shownLog.
    EXPECT_EQ(form->show(false), host::kOk);
    EXPECT_EQ(form->show(false), host::kOk);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(host->forms.shownLog.size(), 1u);
}

TEST_F(EventsTest, AStopThreeLevelsDeepEndsEveryLevelClosesTheFormAndResetsOnce) {
    bool loadedAfterClick = true;
    // The path is Show, then onModal, then the CommandButton1 click, then setText, then TextBox1's
    // Change, which calls stopRun three entries below Show.
    host->forms.onModal = [&](standin::Form& form) {
        seen.stopInTextChange = true;
        form.controlNamed("CommandButton1")->click();  // click -> sets TextBox1 -> its Change stops
        // Read right after the click returns; expected false, because the stop closed the form.
        loadedAfterClick = form.isLoaded();
        // The second click happens only if the form survived, and the test expects that it never
        // does.
        if (form.isLoaded()) form.controlNamed("CommandButton2")->click();
    };
    // Taken before the run, so the test can check that the whole nested stop caused exactly one
    // reset.
    const int64_t resets = core::moduleResetCount();
    zel_EventsProbe_showProbeModal(nullptr, 0);

    EXPECT_EQ(seen.textChanges, 2);                           // Initialize's text, then the click's
    EXPECT_EQ(seen.clicks, (std::vector<std::string>{"1"}));  // the second click never came
    EXPECT_FALSE(seen.afterSetInClick);                       // the click was abandoned
    EXPECT_FALSE(seen.afterShow);                             // and so was the entry that showed the form
    EXPECT_FALSE(loadedAfterClick);                           // the form closed at the stop
    EXPECT_EQ(probeFormNow(), nullptr);
    // The value 5 that showProbeModal set and the 99 that the Change handler set are both gone, so
    // the module was reset.
    EXPECT_EQ(probeModule->value, 0);
    EXPECT_EQ(core::moduleResetCount(), resets + 1);
    EXPECT_FALSE(core::stopPending());
    EXPECT_EQ(core::entryDepth(), 0);

    // the next entry finds a usable host and a fresh form
    seen.stopInTextChange = false;
    // A new entry after the stop finds no form loaded, creates a fresh one and runs Initialize a
    // second time.
    zel_EventsProbe_readProbeText(nullptr, 0);
    EXPECT_EQ(seen.text, "init");
    EXPECT_EQ(seen.initializes, 2);
}

// ---- the workbook's start and close --------------------------------------------------------------

TEST_F(EventsTest, EventEntriesBeforeStartUpDoNothing) {
    ::TearDown();
    // The host stores the typed value itself, but no library handler runs, so changes and
    // initializes stay 0.
    probe().type("A1", host::CellValue::ofNumber(1));
    EXPECT_EQ(probe().get("A1"), host::CellValue::ofNumber(1));  // the host carries the event out
    EXPECT_EQ(seen.changes, 0);
    host->forms.form("ProbeForm");
    EXPECT_EQ(seen.initializes, 0);
}

TEST_F(EventsTest, BeforeCloseReachesTheLibraryAndItsResultCancels) {
    // A catalogue line built by hand that binds the workbook's BeforeClose to a function entry.
    ZelEventInfo line{"zel_EventsProbe_probeBeforeClose",
                      "ThisWorkbook",
                      "",
                      "BeforeClose",
                      nullptr,
                      ZEL_ENTRY_FUNCTION,
                      reinterpret_cast<void*>(&zel_EventsProbe_probeBeforeClose)};
    // An empty list of unbound lines means the line was bound.
    EXPECT_TRUE(standin::bindEvents(*host, &line, 1, zel_ReleaseValue).empty());
    seen.text = "keep open";
    // The handler returns true, so close reports false and the workbook stays open.
    EXPECT_FALSE(workbook().close());
    EXPECT_FALSE(workbook().isClosed());
    seen.text.clear();
    EXPECT_TRUE(workbook().close());
    EXPECT_TRUE(workbook().isClosed());
    // The handler ran for both close attempts, the refused one and the one that succeeded.
    EXPECT_EQ(seen.clicks, (std::vector<std::string>{"close", "close"}));
}

// ---- the host layer's view of sheets -------------------------------------------------------------

TEST_F(EventsTest, ActiveCellFollowsTheSelectionAndTabsCanBeRenamed) {
    auto s = wb::sheet("wsProbe");
    // activeCell gives (row, column), and before any selection it is A1.
    EXPECT_EQ(s.activeCell(), (std::pair<int64_t, int64_t>{1, 1}));
    s.select();
    s.selectRange("C7:D9");
    // After selecting C7:D9 the active cell is the range's top left cell: row 7, column 3.
    EXPECT_EQ(s.activeCell(), (std::pair<int64_t, int64_t>{7, 3}));
    s.setTabName("Renamed");
    // The lower-case lookup still finds the tab named "Renamed", and the sheet keeps its code
    // name.
    EXPECT_EQ(wb::sheetByTab("renamed").codeName(), "wsProbe");
    // The host refuses this tab name, and an empty one, with kErrApplication.
    EXPECT_EQ(errorOf([&] { s.setTabName("メニュー画面"); }), host::kErrApplication);
    EXPECT_EQ(errorOf([&] { s.setTabName(""); }), host::kErrApplication);
}

TEST_F(EventsTest, SelectingAHiddenSheetIsARunTimeErrorAndHidingTheActiveOneMovesOn) {
    auto s = wb::sheet("wsProbe");
    s.select();
    s.setVisible(false);
    // Hiding the active sheet makes another sheet the active one.
    EXPECT_NE(wb::activeSheet().codeName(), "wsProbe");
    // Selecting a hidden sheet is a run-time error.
    EXPECT_EQ(errorOf([&] { s.select(); }), host::kErrApplication);
}

}  // namespace
}  // namespace zel::test
