#include "platform/spelling/PWSpellCheckEngineImp.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPreference.h"
#include "platform/prefs/PWPrefsDataStore.h"
#include "platform/spelling/SpellingNotifications.h"
#include "tables/keys/NumberedStrings.h"

namespace {

constexpr std::string_view kOptionsRecord = "SpeL";
constexpr std::string_view kScreenReaderKey = "Accessibility:Is Running";
constexpr std::string_view kScreenReaderSpellingKey = "Accessibility:Spellcheck";
constexpr std::string_view kSpellingLanguageKey = "Spelling Language";
constexpr std::string_view kThesaurusLanguageKey = "Thesaurus Language";

bool IsScreenReaderRunning() {
    return PWPreference().Get(kScreenReaderKey, false);
}

} // namespace

PWSpellCheckEngineImp::PWSpellCheckEngineImp() {
    if (PWPrefsDataStore* store = PWPrefsDataStore::GetInstance())
        store->Load(*this, kOptionsRecord);
}

PWSpellCheckEngineImp::~PWSpellCheckEngineImp() {
    if (PWPrefsDataStore* store = PWPrefsDataStore::GetInstance())
        store->Save(*this, kOptionsRecord);
}

bool PWSpellCheckEngineImp::LearnWord(const std::string& word) {
    IgnoreWord(word, 0);
    return true;
}

// The record begins with a text that is always empty, kept for the readers of older records.
void PWSpellCheckEngineImp::Read(PWIStream& stream) {
    std::string unused;
    stream >> unused >> mCheckCapitalization >> mCheckRepeatedWords >> mAutoSpellCheck;
}

void PWSpellCheckEngineImp::Write(PWOStream& stream) const {
    stream << std::string_view() << mCheckCapitalization << mCheckRepeatedWords << mAutoSpellCheck;
}

bool PWSpellCheckEngineImp::IsAutoSpellCheckEnabled() const {
    if (!IsScreenReaderRunning())
        return mAutoSpellCheck;
    return mAutoSpellCheck && PWPreference().Get(kScreenReaderSpellingKey, false);
}

void PWSpellCheckEngineImp::SetAutoSpellCheckEnabled(bool enabled) {
    if (PWPreference preference; IsScreenReaderRunning() && preference.HasKey(kScreenReaderSpellingKey))
        preference.Save(kScreenReaderSpellingKey, enabled);
    mAutoSpellCheck = enabled;
    PostSpellingOptionsChanged();
}

void PWSpellCheckEngineImp::SetCheckCapitalization(bool check) {
    mCheckCapitalization = check;
    PostSpellingOptionsChanged();
}

void PWSpellCheckEngineImp::SetCheckRepeatedWords(bool check) {
    mCheckRepeatedWords = check;
    PostSpellingOptionsChanged();
}

std::string PWSpellCheckEngineImp::GetSpellingLanguage() const {
    return PWPreference().Get(kSpellingLanguageKey, strings::kDefaultSpellingLanguage.GetString());
}

void PWSpellCheckEngineImp::SetSpellingLanguage(const std::string& language) {
    if (language == GetSpellingLanguage())
        return;
    Shutdown();
    PWPreference().Save(kSpellingLanguageKey, language);
    Initialize();
    PostSpellingOptionsChanged();
}

std::string PWSpellCheckEngineImp::GetThesaurusLanguage() const {
    return PWPreference().Get(kThesaurusLanguageKey, strings::kDefaultThesaurusLanguage.GetString());
}

void PWSpellCheckEngineImp::SetThesaurusLanguage(const std::string& language) {
    if (language == GetThesaurusLanguage())
        return;
    Shutdown();
    PWPreference().Save(kThesaurusLanguageKey, language);
    Initialize();
}

void PWSpellCheckEngineImp::PostSpellingOptionsChanged() {
    pw::Notifications().PostGenericNotification(notifications::kSpellingOptionsChanged);
}
