// The gear/hob sheet as the user meets it: the sample gear typed in, the sheet active and
// protected (its input cells unlocked), the library's handlers bound; with the hands that the
// tests of its module and its dialogs share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "support/abi_values.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {

class GearSheetTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        putSampleGear();
        gear().select();
        gear().protect({});
    }

    standin::Sheet& gear() { return sheet("wsHobGeneration"); }
    static host::CellValue num(double x) { return host::CellValue::ofNumber(x); }
    static host::CellValue txt(const std::string& s) { return host::CellValue::ofText(s); }
    host::CellValue at(const char* a1) { return gear().get(a1); }
    double numberAt(const char* a1) { return gear().get(a1).number; }

    // Records the ranges of the gear sheet's change handler runs, then runs the handler.
    void watchGearChanges() {
        auto handler = gear().onChange;
        gear().onChange = [this, handler](standin::Sheet& s, const host::CellRange& r) {
            changes.push_back(a1::format(r));
            if (handler) handler(s, r);
        };
    }
    std::vector<std::string> changes;

    // The user's part while the next modal form is open.
    void whileModal(std::function<void(standin::Form&)> user) { host->forms.onModal = std::move(user); }
    standin::Form* loaded(const char* form) { return host->forms.loaded(form); }
    static standin::Control& control(standin::Form& f, const char* name) {
        standin::Control* c = f.controlNamed(name);
        if (!c) throw std::runtime_error(std::string("no control ") + name);
        return *c;
    }
    static std::string caption(standin::Form& f, const char* name) {
        std::string s;
        control(f, name).caption(s);
        return s;
    }
    static std::string text(standin::Form& f, const char* name) {
        std::string s;
        control(f, name).text(s);
        return s;
    }
    static bool visible(standin::Form& f, const char* name) {
        bool v = false;
        control(f, name).visible(v);
        return v;
    }
    static void enter(standin::Form& f, const char* name, const std::string& value) {
        control(f, name).enter(host::CellValue::ofText(value));
    }
    static void click(standin::Form& f, const char* name) { control(f, name).click(); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& b : host->dialogs.shown) p.push_back(b.prompt);
        return p;
    }
};

}  // namespace zel::test
