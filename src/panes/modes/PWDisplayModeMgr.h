#pragma once

#include "core/PWAbstractSingleton.h"
#include "panes/modes/PWDisplayMode.h"

#include <memory>

/// The display modes that are active. A mode leaves the list before its restore actions run, so those may use it.
class PWDisplayModeMgr : public PWAbstractSingleton<PWDisplayModeMgr> {
public:
    static constexpr int kAllModes = -1;

    ~PWDisplayModeMgr() { Clear(); }

    /// Ends any mode that has the same id.
    void AddDisplayMode(std::unique_ptr<PWDisplayMode> mode);
    void RemoveDisplayMode(int id);
    void Clear() { RemoveDisplayMode(kAllModes); }

    [[nodiscard]] bool IsDisplayModeActive(int id) const { return mModes.contains(id); }
    /// Ascending.
    [[nodiscard]] std::vector<int> GetModeIds() const;
    /// Ignored while a mode is ending: what its restore actions do is not the user's choice.
    void DropRestoreAction(int id, const std::string& control);

private:
    using Modes = std::map<int, std::unique_ptr<PWDisplayMode>>;

    Modes mModes;
    bool mBusy = false;
};

/// A part of the window that display modes change. Once the user has worked it, leaving a mode does not touch it.
class PWDisplayModeControlled {
public:
    virtual ~PWDisplayModeControlled() = default;

    [[nodiscard]] virtual std::string GetControlName() const = 0;
    void DropRestoreActions(int modeID = PWDisplayModeMgr::kAllModes) const;
};
