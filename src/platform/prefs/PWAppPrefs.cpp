#include "platform/prefs/PWAppPrefs.h"

#include "core/streams/PWKeyedValue.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrefsDataStore.h"

#include <algorithm>

namespace {
constexpr std::string_view kStoreName = "AppP";
constexpr std::string_view kDocumentsFolderKey = "Documents Folder";
constexpr std::string_view kTableReadVoicesLevelKey = "tableRead.voices.level";
constexpr std::string_view kStandardVoicesLevel = "standard";
constexpr std::string_view kTableReadVoicesGatewayKey = "tableRead.voices.gateway";
} // namespace

PWAppPrefs::PWAppPrefs() {
    if (PWPrefsDataStore* store = PWPrefsDataStore::GetInstance())
        store->Load(*this, kStoreName);
}

PWAppPrefs& PWAppPrefs::GetAppPrefs() {
    PWAppPrefs* prefs = GetInstance();
    return prefs ? *prefs : pw::Immortal<PWAppPrefs>();
}

int PWAppPrefs::GetRecentItemCount() const {
    return std::clamp(mRecentItemCount, 1, kMaxRecentItems);
}

std::string PWAppPrefs::GetDocumentsFolder() {
    return PWPreference().Get(kDocumentsFolderKey, std::string());
}

void PWAppPrefs::SetDocumentsFolder(const std::string& path) {
    PWPreference().Save(kDocumentsFolderKey, path);
}

std::string PWAppPrefs::GetTableReadVoicesLevel() {
    return PWPreference().Get(kTableReadVoicesLevelKey, std::string(kStandardVoicesLevel));
}

void PWAppPrefs::SetTableReadVoicesLevel(const std::string& level) {
    PWPreference().Save(kTableReadVoicesLevelKey, level);
}

std::string PWAppPrefs::GetTableReadVoicesGateway() {
    return PWPreference().Get(kTableReadVoicesGatewayKey, std::string());
}

void PWAppPrefs::SetTableReadVoicesGateway(const std::string& host) {
    PWPreference().Save(kTableReadVoicesGatewayKey, host);
}

/// The stored order, which only ever grows at its end.
template <typename Self, typename Visitor>
void PWAppPrefs::VisitFields(Self& self, Visitor visit) {
    visit(PWKeyedValue(self.mAutocorrect, "Autocorrect"));
    visit(PWKeyedValue(self.mCapitalizeSentences, "Capitalize Sentences"));
    visit(PWKeyedValue(self.mNavigationKeysMimicWord, "Navigation Keys Mimic Word"));
    visit(PWKeyedValue(self.mAltsShown, "Alts Shown"));
    visit(PWKeyedValue(self.mUseSystemMode, "Use System Mode"));
    visit(PWKeyedValue(self.mRibbonShown, "MenuType"));
    visit(PWKeyedValue(self.mRememberWorkspace, "Workspace"));
    visit(PWKeyedValue(self.mRecentItemCount, "Recent Items"));
    visit(PWKeyedValue(self.mShowOutlineEditor, "Show Outline Editor"));
}

void PWAppPrefs::Read(PWIStream& stream) {
    VisitFields(*this, [&](const auto& field) { stream >> field; });
}

void PWAppPrefs::Write(PWOStream& stream) const {
    VisitFields(*this, [&](const auto& field) { stream << field; });
}

void PWAppPrefs::Store() const {
    if (PWPrefsDataStore* store = PWPrefsDataStore::GetInstance())
        store->Save(*this, kStoreName);
}
