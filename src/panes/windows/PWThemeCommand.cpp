#include "panes/windows/PWThemeCommand.h"

#include "core/commands/CommandId.h"
#include "core/messaging/PWNotificationCenter.h"
#include "platform/themes/PWThemes.h"

PWCommand PWThemeCommand::Create(CommandId id) {
    switch (id) {
    case CommandId::DayMode:
        return PWCommand::Make<PWThemeCommand>(PWThemeIdConstants::kFileMode);
    case CommandId::NightMode:
        return PWCommand::Make<PWThemeCommand>(PWThemeIdConstants::kNightMode);
    case CommandId::MidnightMode:
        return PWCommand::Make<PWThemeCommand>(PWThemeIdConstants::kMidnightMode);
    default:
        return {};
    }
}

bool PWThemeCommand::Execute() {
    PWThemes::GetInstance().ChooseTheme(mTheme);
    pw::Notifications().PostGenericNotification(notifications::kThemeChanged);
    return true;
}

bool PWThemeCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(true);
    ui.SetCheck(PWThemes::GetInstance().GetCurrentThemeName() == mTheme);
    return true;
}
