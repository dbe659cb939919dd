#include "reports/ReportPreferences.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectVector.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>

using pw::reports::LoadStoredPrefs;
using pw::reports::SaveStoredPrefs;

namespace {

/// A list of elements as the document format streams one: a count, then each element as an object.
class ElementListRecord final : public PWStreamObject {
public:
    explicit ElementListRecord(std::vector<PWElement>& elements) : mElements(elements) {}

    void Read(PWIStream& stream) override {
        mElements.clear();
        const int count = stream.ReadCount();
        for (int index = 0; index < count; ++index) {
            PWElement element;
            stream.ReadObject(element);
            mElements.push_back(std::move(element));
        }
    }
    void Write(PWOStream& stream) const override {
        stream << static_cast<std::int32_t>(mElements.size());
        for (const PWElement& element : mElements)
            stream.WriteObject(element);
    }

private:
    std::vector<PWElement>& mElements;
};

void ReadStrings(PWIStream& stream, std::vector<std::string>& values) {
    PWStreamObjectVector<std::string> record(&values);
    stream.ReadObject(record);
}

void WriteStrings(PWOStream& stream, const std::vector<std::string>& values) {
    stream.WriteObject(PWStreamObjectVector<std::string>(&values));
}

} // namespace

// ---- Cast

PWCastReportPrefs::PWCastReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWCastReportPrefs::~PWCastReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWCastReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mSortText = strings::kCastSortName.GetString();
    mSpeakingScenes = mNonSpeakingScenes = mTotalAppearances = mTotalDialogues = true;
}

void PWCastReportPrefs::Read(PWIStream& stream) {
    stream.ReadObject(mElements);
    stream >> mSortText >> mSpeakingScenes >> mNonSpeakingScenes >> mTotalAppearances >> mTotalDialogues;
}

void PWCastReportPrefs::Write(PWOStream& stream) const {
    stream.WriteObject(mElements);
    stream << mSortText << mSpeakingScenes << mNonSpeakingScenes << mTotalAppearances << mTotalDialogues;
}

// ---- Character

PWCharacterReportPrefs::PWCharacterReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWCharacterReportPrefs::~PWCharacterReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWCharacterReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mCharacterName.clear();
    mSceneHeadings = mDialogue = mArcBeats = true;
}

void PWCharacterReportPrefs::Read(PWIStream& stream) {
    stream.ReadObject(mElements);
    stream >> mSceneHeadings >> mDialogue >> mArcBeats >> mCharacterName;
}

void PWCharacterReportPrefs::Write(PWOStream& stream) const {
    stream.WriteObject(mElements);
    stream << mSceneHeadings << mDialogue << mArcBeats << mCharacterName;
}

// ---- Location

PWLocationReportPrefs::PWLocationReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWLocationReportPrefs::~PWLocationReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWLocationReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mSortText = strings::kLocationSortAlphabetical.GetString();
}

void PWLocationReportPrefs::Read(PWIStream& stream) {
    mSortText = strings::kSceneSortScriptOrder.GetString();
    stream.ReadObject(mElements);
    stream >> mSortText;
}

void PWLocationReportPrefs::Write(PWOStream& stream) const {
    stream.WriteObject(mElements);
    stream << mSortText;
}

// ---- Scene

PWSceneReportPrefs::PWSceneReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWSceneReportPrefs::~PWSceneReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWSceneReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mSortText = strings::kSceneSortScriptOrder.GetString();
    mIncludeTags = false;
}

void PWSceneReportPrefs::Read(PWIStream& stream) {
    stream.ReadObject(mElements);
    stream >> mSortText >> mIncludeTags;
}

void PWSceneReportPrefs::Write(PWOStream& stream) const {
    stream.WriteObject(mElements);
    stream << mSortText << mIncludeTags;
}

// ---- Script notes

PWScriptNoteReportPrefs::PWScriptNoteReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWScriptNoteReportPrefs::~PWScriptNoteReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWScriptNoteReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mHiddenTypes.clear();
    mHiddenOptions.clear();
    mSortText = kScriptOrder;
}

void PWScriptNoteReportPrefs::Read(PWIStream& stream) {
    stream.ReadObject(mElements);
    ReadStrings(stream, mHiddenTypes);
    ReadStrings(stream, mHiddenOptions);
    stream >> mSortText;
}

void PWScriptNoteReportPrefs::Write(PWOStream& stream) const {
    stream.WriteObject(mElements);
    WriteStrings(stream, mHiddenTypes);
    WriteStrings(stream, mHiddenOptions);
    stream << mSortText;
}

// ---- Script

PWScriptReportPrefs::PWScriptReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWScriptReportPrefs::~PWScriptReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWScriptReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mOutputKind = ScriptDocument;
    mExcluded.clear();
    mAlternateDialogue = true;
}

bool PWScriptReportPrefs::IsExcluded(std::string_view elementName) const {
    return std::ranges::any_of(mExcluded, [&](const PWElement& element) { return element.GetName() == elementName; });
}

void PWScriptReportPrefs::Read(PWIStream& stream) {
    stream.ReadObject(mElements);
    std::int32_t kind = mOutputKind;
    stream >> kind;
    mOutputKind = kind;
    ElementListRecord excluded(mExcluded);
    stream.ReadObject(excluded);
    stream >> mAlternateDialogue;
}

void PWScriptReportPrefs::Write(PWOStream& stream) const {
    stream.WriteObject(mElements);
    stream << static_cast<std::int32_t>(mOutputKind);
    std::vector<PWElement> excluded = mExcluded;
    stream.WriteObject(ElementListRecord(excluded));
    stream << mAlternateDialogue;
}

// ---- Statistics

PWStatisticsReportPrefs::PWStatisticsReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWStatisticsReportPrefs::~PWStatisticsReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWStatisticsReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mCharacters = mScenes = true;
    mProfanity = false;
}

void PWStatisticsReportPrefs::Read(PWIStream& stream) {
    stream >> mCharacters >> mScenes >> mProfanity;
    stream.ReadObject(mElements);
}

void PWStatisticsReportPrefs::Write(PWOStream& stream) const {
    stream << mCharacters << mScenes << mProfanity;
    stream.WriteObject(mElements);
}

// ---- Tags

PWTagsReportPrefs::PWTagsReportPrefs() {
    SetDefaults();
    LoadStoredPrefs(*this);
}

PWTagsReportPrefs::~PWTagsReportPrefs() {
    SaveStoredPrefs(*this, kValueName);
}

void PWTagsReportPrefs::SetDefaults() {
    mElements = PWReportElementPrefs();
    mKind = ByScene;
    mSceneHeadings = false;
}

void PWTagsReportPrefs::Read(PWIStream& stream) {
    std::int32_t kind = mKind;
    stream >> kind;
    mKind = kind;
    if (stream.HasMoreData())
        stream >> mSceneHeadings;
}

void PWTagsReportPrefs::Write(PWOStream& stream) const {
    stream << static_cast<std::int32_t>(mKind) << mSceneHeadings;
}
