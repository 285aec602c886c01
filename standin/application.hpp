// The application of the in-memory host: screen updating, the event switch, the calculation
// mode and Calculate, the active sheet and the window's zoom to the selection. Calculate answers
// 1004 when the handler that stands for the workbook's formulas (onCalculate) throws; a zoom
// without an active sheet answers 1004.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "zelcore/host.hpp"

namespace zel::standin {

class Workbook;
class Sheet;

class Application : public host::IApplication {
public:
    bool screenUpdating() const noexcept override { return screenUpdating_; }
    void setScreenUpdating(bool on) noexcept override { screenUpdating_ = on; }
    bool enableEvents() const noexcept override { return enableEvents_; }
    void setEnableEvents(bool on) noexcept override { enableEvents_ = on; }
    int32_t calculation() const noexcept override { return calculation_; }
    // Back to automatic, the workbook computes the formulas whose sources changed meanwhile.
    void setCalculation(int32_t mode) noexcept override;
    // Computes every cell formula of the workbook, counts the recalculations and runs
    // onCalculate (a handler that throws answers 1004).
    int32_t calculate() noexcept override;
    int64_t calculateCount() const noexcept { return calculateCount_; }
    // Stands for the workbook's formulas: a test fills the cells that they would recompute.
    std::function<void()> onCalculate;
    host::ISheet* activeSheet() noexcept override;
    int32_t zoomToSelection() noexcept override;
    void setActive(Sheet* sheet) noexcept { active_ = sheet; }
    // The sheet and range the window was last zoomed to (ActiveWindow.Zoom = True).
    struct Zoom {
        std::string sheetCodeName;
        host::CellRange range;
    };
    const std::optional<Zoom>& zoom() const noexcept { return zoom_; }

private:
    friend class Workbook;
    Workbook* workbook_ = nullptr;  // whose formulas Calculate computes
    bool screenUpdating_ = true;
    bool enableEvents_ = true;
    int32_t calculation_ = host::kCalculationAutomatic;
    int64_t calculateCount_ = 0;
    Sheet* active_ = nullptr;
    std::optional<Zoom> zoom_;
};

}  // namespace zel::standin
