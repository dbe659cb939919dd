#pragma once

#include <optional>
#include <set>
#include <string_view>

/// What the writer did in the Revisions dialog and in the dialog of one set, each kind once, told to the usage
/// record when the dialog asks.
class PWRevDlgAnalytics {
public:
    /// The codes of the events, in the order of their names.
    enum Event : int {
        kModeOnOff = 0,
        kDblClkActivate,
        kEditSet,
        kAddSet,
        kDeleteSet,
        kActivatePrevSet,
        kActivateNextSet,
        kPageColorsOnOff,
        kTMActiveOnly,
        kTMCollated,
        kTMAllSets,
        kTMAllAfterFull,
        kTMNone,
        kChangeMarkLoc,
        kDragReorderSet,
        kEditLabel,
        kChangePageColor,
        kChangeShowOn,
        kBoldOnOff,
        kUnderlineOnOff,
        kStrikethruOnOff,
        kChangeColor,
        kChangeUndStyle,
        kEditMark,
    };

    struct Described {
        std::string_view name;
        std::string_view category;
    };

    void LogEvent(int code) { mPending.insert(code); }
    /// The choice of text and marks shown, as a revisions-shown value; one outside them is no event.
    void LogTextAndMarkSelection(int shown);
    /// Tells each pending event, in the order of its code, and forgets them.
    void ApplyEvents();

    [[nodiscard]] const std::set<int>& GetPendingEvents() const { return mPending; }
    /// Nothing for a code that names no event.
    [[nodiscard]] static std::optional<Described> Describe(int code);

private:
    std::set<int> mPending;
};
