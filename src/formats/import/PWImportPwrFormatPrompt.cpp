#include "formats/import/PWImportPwrFormatPrompt.h"

#include "platform/prefs/PWPreference.h"
#include "tables/keys/NumberedStrings.h"

#include <fmt/format.h>

#include <filesystem>

void PWImportPwrFormatPrompt::ShowIfWanted(const std::string& path) {
    const std::string key = "Show Import To " + strings::kLegacyDocumentFilter.GetString();
    if (!PWPreference().Get(key, true))
        return;
    mDocumentName = std::filesystem::path(path).replace_extension().string();
    Show();
    PWPreference().Save(key, !GetDontShowAgain());
}

std::string PWImportPwrFormatPrompt::GetMessage() const {
    return fmt::format("The document \"{}\" is in an older file format (.pwr). Saving will create a file in the new "
                       "format (.pwx). The original file will not be deleted.",
                       mDocumentName);
}
