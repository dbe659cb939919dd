#pragma once

#include "navigator/shell/PWNavigatorPanel.h"

#include <memory>
#include <string>
#include <vector>

class PWDynamic;

namespace pw::navigator::v2 {

class PWNavigator;

/// What the window that shows the second-generation Navigator does for it.
class PWNavigatorDelegate {
public:
    virtual ~PWNavigatorDelegate() = default;

    /// The binding of the table shown; null when none is.
    [[nodiscard]] virtual PWDynamic* GetDynamic() = 0;
    /// The panels were replaced: rebuild the tabs from `GetPanels`.
    virtual void DidUpdatePanels(PWNavigator& /*navigator*/) {}
    /// Hand these patterns to the shown table; none clears its filters.
    virtual void ApplyFilters(const std::vector<std::string>& /*patterns*/) {}
    virtual void HideNavigator() {}
    virtual void ShowNavigator() {}
    [[nodiscard]] virtual bool IsNavigatorHidden() const { return true; }
    /// Show this panel's table in place of the current one.
    virtual void ChangePanel(const PWNavigatorPanel& /*panel*/) {}
};

} // namespace pw::navigator::v2
