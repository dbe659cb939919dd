#include "platform/prefs/PWPrintSettings.h"

#include "core/PWImmortal.h"
#include "platform/prefs/PWPreference.h"

#include <utility>

namespace {

constexpr std::pair<std::string_view, bool PWPrintSettings::*> kFlags[] = {
    {"Print Backwards", &PWPrintSettings::backwards},
    {"Print Colored Text", &PWPrintSettings::coloredText},
    {"Print Colored Background", &PWPrintSettings::coloredBackground},
    {"Print Colored Text Revisions", &PWPrintSettings::coloredTextRevisions},
    {"Print Colored Revisions", &PWPrintSettings::coloredRevisions},
    {"Print Title Page", &PWPrintSettings::titlePage},
    {"Print Preserve Colors", &PWPrintSettings::preserveColors},
};
constexpr std::string_view kWhichPagesKey = "Print Which Pages";
constexpr std::string_view kRevisionModeKey = "Print Revision Set";
constexpr std::string_view kCharacterSidesKey = "Print Character Sides";
constexpr std::string_view kRunFormatAssistantKey = "Print Run Format Assistant";
constexpr std::string_view kRunFormatAssistantAskKey = "Print Run Format Assistant Ask";
constexpr std::string_view kKeepColorsSuppressAskKey = "Print Keep Colors Suppress Ask";

struct LoadedSettings {
    LoadedSettings() { settings.LoadPreferences(); }
    PWPrintSettings settings;
};

} // namespace

PWPrintSettings& PWPrintSettings::GetPrintSettings() {
    return pw::Immortal<LoadedSettings>().settings;
}

void PWPrintSettings::LoadPreferences() {
    Reset();
    const PWPreference preferences;
    for (const auto& [key, flag] : kFlags)
        preferences.Load(key, this->*flag);
    whichPages = NormalizeWhichPages(preferences.Get(kWhichPagesKey, 0));
    revisionMode = static_cast<RevisionMode>(preferences.Get(kRevisionModeKey, 0));
    preferences.Load(kCharacterSidesKey, mCharacterSides);
}

void PWPrintSettings::SavePreferences() const {
    PWPreference preferences;
    for (const auto& [key, flag] : kFlags)
        preferences.Save(key, this->*flag);
    preferences.Save(kWhichPagesKey, static_cast<std::int32_t>(whichPages));
    preferences.Save(kRevisionModeKey, static_cast<std::int32_t>(revisionMode));
    preferences.Save(kCharacterSidesKey, mCharacterSides);
}

void PWPrintSettings::ClearCharacterSides() {
    mCharacterSides.clear();
    characterNameOnPage = false;
    PWPreference().Save(kCharacterSidesKey, mCharacterSides);
}

PWPrintSettings::WhichPages PWPrintSettings::NormalizeWhichPages(int choice) {
    const auto pages = static_cast<WhichPages>(choice);
    return pages == WhichPages::Odd || pages == WhichPages::Even ? pages : WhichPages::All;
}

bool PWPrintSettings::GetRunFormatAssistant() {
    return PWPreference().Get(kRunFormatAssistantKey, true);
}

void PWPrintSettings::SetRunFormatAssistant(bool run) {
    PWPreference().Save(kRunFormatAssistantKey, run);
}

bool PWPrintSettings::GetRunFormatAssistantAsk() {
    return PWPreference().Get(kRunFormatAssistantAskKey, true);
}

void PWPrintSettings::SetRunFormatAssistantAsk(bool ask) {
    PWPreference().Save(kRunFormatAssistantAskKey, ask);
}

bool PWPrintSettings::GetKeepColorsSuppressAsk() {
    return PWPreference().Get(kKeepColorsSuppressAskKey, false);
}

void PWPrintSettings::SetKeepColorsSuppressAsk(bool suppress) {
    PWPreference().Save(kKeepColorsSuppressAskKey, suppress);
}
