#include "panes/script/PWChangeDisplayModeCommand.h"

#include "text/display/ViewScale.h"
#include "core/PWCoreUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "panes/PaneNotifications.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/prefs/PWPreference.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"

namespace {

/// A screen reader keeps a script in speed view until its user asks for another.
void AllowOtherViews() {
    constexpr std::string_view kScreenReaderKey = "Accessibility:Is Running";
    constexpr std::string_view kOtherViewsKey = "Accessibility:Other Script Views";
    PWPreference preferences;
    if (preferences.Get(kScreenReaderKey, false) && preferences.HasKey(kOtherViewsKey))
        preferences.Save(kOtherViewsKey, true);
}

} // namespace

std::optional<int> PWChangeDisplayModeCommand::GetModeOf(CommandId id) {
    switch (id) {
    case CommandId::PageView:
        return ScriptLayoutMode::Page;
    case CommandId::SpeedView:
        return ScriptLayoutMode::Speed;
    case CommandId::NormalView:
        return ScriptLayoutMode::Normal;
    default:
        return std::nullopt;
    }
}

bool PWChangeDisplayModeCommand::Execute() {
    PWStyledText* text = mDisplay.GetStyledText();
    if (!text || mDisplay.GetLayoutMode() == mMode)
        return true;

    const PWTextUpdateBlocker blocker(*text);
    const int formerTop = mDisplay.GetCaretTop();
    const bool keepsHeight = mDisplay.IsCaretVisible();
    AllowOtherViews();
    mDisplay.SetLayoutMode(mMode);
    pw::Notifications().PostGenericNotification(notifications::kChangeDisplayMode, &mDisplay);

    text->ScrollRangeIntoView(RevealMode::Nearest, pw::textinterface::range::SELECTION);
    if (keepsHeight) {
        const double scale = static_cast<double>(GetViewScale(*text)) / kActualSizePercent;
        text->ScrollBy(0, PWCoreUtils::Round((formerTop - mDisplay.GetCaretTop()) / scale));
    }
    mDisplay.UpdateScrollBars();
    mDisplay.SyncScrollPosition();
    mDisplay.Invalidate();
    return true;
}

bool PWChangeDisplayModeCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    ui.SetCheck(mDisplay.GetLayoutMode() == mMode);
    return true;
}
