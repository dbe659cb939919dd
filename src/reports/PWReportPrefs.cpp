#include "reports/PWReportPrefs.h"

#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPrefsDataStore.h"

namespace {

constexpr int kLeftIndent = 72;
constexpr int kRightIndent = 540;

struct ElementDefault {
    int id;
    int size;
    std::int64_t style;
    PWAlignment alignment;
};

using enum PWAlignment;
constexpr std::int64_t kBold = PWStyleBits::Bold;
constexpr std::int64_t kItalic = PWStyleBits::Italic;
constexpr std::int64_t kUnderline = PWStyleBits::Underline;
constexpr std::int64_t kCaps = PWStyleBits::AllCaps;

constexpr ElementDefault kDefaults[] = {
    {1, 18, kBold | kUnderline | kCaps, Center}, {2, 14, kBold | kItalic | kCaps, Left},
    {3, 12, kBold | kUnderline, Left},           {4, 12, kBold, Left},
    {5, 12, kBold | kCaps, Left},                {6, 12, kCaps, Left},
    {7, 12, PWStyleBits::Plain, Left},           {8, 10, kBold | kCaps, Left},
    {9, 10, kBold | kCaps, Right},
};

PWReportElement MakeDefaultElement(const ElementDefault& entry) {
    // Every attribute of a plain paragraph but its style sheet and identifier, which would tie report lines to the
    // sheets and identities of another text.
    PWParagraphDesc paragraph{PWParagraphSpec()};
    paragraph.SetStyleSheetIDValid(false);
    paragraph.SetIdentifierValid(false);
    paragraph.SetLeftIndent(kLeftIndent);
    paragraph.SetRightIndent(kRightIndent);
    paragraph.SetAlignment(entry.alignment);

    PWFontSpec font(PWReportElementPrefs::kDefaultFontName, entry.size, entry.style);
    font.SetTextColor(PWColorUtils::GetWindowTextColor());
    font.SetBackColor(PWColor::kWhite);
    return PWReportElement(entry.id, paragraph, font);
}

} // namespace

PWReportElementPrefs::PWReportElementPrefs() {
    for (const ElementDefault& entry : kDefaults)
        mElements.push_back(MakeDefaultElement(entry));
}

PWReportElement PWReportElementPrefs::GetElement(int id) const {
    for (const PWReportElement& element : mElements) {
        if (element.GetId() == id)
            return element;
    }
    return {};
}

void PWReportElementPrefs::SetFontName(const std::string& name) {
    if (name == mFontName)
        return;
    mFontName = name;
    for (PWReportElement& element : mElements) {
        PWFontSpec font = element.GetFontSpec();
        font.SetName(name);
        element.SetFontSpec(font);
    }
}

void PWReportElementPrefs::Read(PWIStream& stream) {
    std::string name;
    stream >> name;
    SetFontName(name);
}

void PWReportElementPrefs::Write(PWOStream& stream) const {
    stream << mFontName;
}

namespace pw::reports {

bool LoadStoredRecord(PWStreamObject& prefs, std::string_view name) {
    PWPrefsDataStore* store = PWPrefsDataStore::GetInstance();
    return store && store->Load(prefs, name);
}

void SaveStoredPrefs(const PWStreamObject& prefs, std::string_view name) {
    PWPrefsDataStore* store = PWPrefsDataStore::GetInstance();
    if (!store)
        return;
    try {
        store->Save(prefs, name);
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        pw::Notifications().PostNotification(
            PWLogErrorMessage("The report's choices could not be kept", [&reason] { return reason; }));
    }
}

} // namespace pw::reports
