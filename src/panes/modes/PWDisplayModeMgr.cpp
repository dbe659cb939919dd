#include "panes/modes/PWDisplayModeMgr.h"

#include <ranges>
#include <utility>

void PWDisplayModeMgr::AddDisplayMode(std::unique_ptr<PWDisplayMode> mode) {
    const int id = mode->GetId();
    RemoveDisplayMode(id);
    mModes[id] = std::move(mode);
}

void PWDisplayModeMgr::RemoveDisplayMode(int id) {
    Modes ending;
    if (id == kAllModes)
        ending.swap(mModes);
    else
        ending.insert(mModes.extract(id));

    const bool wasBusy = std::exchange(mBusy, true);
    ending.clear();
    mBusy = wasBusy;
}

std::vector<int> PWDisplayModeMgr::GetModeIds() const {
    const auto ids = std::views::keys(mModes);
    return {ids.begin(), ids.end()};
}

void PWDisplayModeMgr::DropRestoreAction(int id, const std::string& control) {
    if (mBusy)
        return;
    for (const auto& [modeID, mode] : mModes) {
        if (id == kAllModes || id == modeID)
            mode->DropRestoreAction(control);
    }
}

void PWDisplayModeControlled::DropRestoreActions(int modeID) const {
    if (PWDisplayModeMgr* modes = PWDisplayModeMgr::GetInstance())
        modes->DropRestoreAction(modeID, GetControlName());
}
