#include "dialogs/production/PWRevDlgAnalytics.h"

#include "platform/analytics/PWAnalytics.h"

#include <array>
#include <string>

namespace {

constexpr std::string_view kDialogCategory = "RevisionsDialog";
constexpr std::string_view kEditDialogCategory = "RevisionsEditDialog";

/// By code: those of the Revisions dialog, then those of the dialog of one set.
constexpr std::array<std::string_view, 15> kDialogEvents{
    "ModeOnOff",       "DblClkActivate",  "EditSet",         "AddSet",        "DeleteSet",
    "ActivatePrevSet", "ActivateNextSet", "PageColorsOnOff", "TMActiveOnly",  "TMCollated",
    "TMAllSets",       "TMAllAfterFull",  "TMNone",          "ChangeMarkLoc", "DragReorderSet"};
constexpr std::array<std::string_view, 9> kEditDialogEvents{"EditLabel",   "ChangePageColor", "ChangeShowOn",
                                                            "BoldOnOff",   "UnderlineOnOff",  "StrikethruOnOff",
                                                            "ChangeColor", "ChangeUndStyle",  "EditMark"};

} // namespace

void PWRevDlgAnalytics::LogTextAndMarkSelection(int shown) {
    if (shown >= 0 && shown <= kTMNone - kTMActiveOnly)
        LogEvent(kTMActiveOnly + shown);
}

void PWRevDlgAnalytics::ApplyEvents() {
    for (const int code : mPending)
        if (const std::optional<Described> event = Describe(code))
            PWAnalytics::TrackEvent(std::string(event->name), std::string(event->category), {});
    mPending.clear();
}

std::optional<PWRevDlgAnalytics::Described> PWRevDlgAnalytics::Describe(int code) {
    if (code >= 0 && code < static_cast<int>(kDialogEvents.size()))
        return Described{kDialogEvents.at(code), kDialogCategory};
    const int edit = code - static_cast<int>(kDialogEvents.size());
    if (edit >= 0 && edit < static_cast<int>(kEditDialogEvents.size()))
        return Described{kEditDialogEvents.at(edit), kEditDialogCategory};
    return std::nullopt;
}
