#pragma once

#include "core/PWNoncopyable.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

/// A passing state of the whole window, such as focus mode. When it is destroyed it undoes what it changed.
class PWDisplayMode : pw::noncopyable {
public:
    using Action = std::function<void()>;
    /// By the name of the control that each puts back.
    using RestoreActions = std::map<std::string, Action>;

    /// Runs the enter actions in order.
    explicit PWDisplayMode(const std::vector<Action>& enterActions = {}, RestoreActions restoreActions = {});
    /// Runs each restore action once, whether or not another fails.
    virtual ~PWDisplayMode();

    [[nodiscard]] virtual int GetId() const = 0;
    /// Records the mode in the preferences.
    virtual void SaveState() = 0;

    void SetRestoreAction(const std::string& control, Action action) { mRestoreActions[control] = std::move(action); }
    void DropRestoreAction(const std::string& control) { mRestoreActions.erase(control); }

private:
    RestoreActions mRestoreActions;
};

/// The preference in which a mode saves its state.
inline constexpr char kDisplayModePreference[] = "Display Mode";
void ClearSavedDisplayMode();
