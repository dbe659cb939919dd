#include "reports/PWTagsReport.h"

#include "core/PWCoreUtils.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "reports/ReportPreferences.h"
#include "reports/ReportTags.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagDefinition.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"
#include "text/styled/PWStyleRunDiver.h"

#include <tuple>

namespace {

constexpr int kTagIndent = 90;

struct ElementDefinition {
    const char* name;
    const char* next;
    PWAlignment alignment;
    double leftInches;
    std::int64_t style;
    int size;
};

constexpr ElementDefinition kTitle{"Title", "Category", PWAlignment::Center, 1.5, 0x8001, 18};
constexpr ElementDefinition kCategory{"Category", "Tag", PWAlignment::Center, 1.5, 0x8001, 12};
constexpr ElementDefinition kTag{"Tag", "In Scene", PWAlignment::Left, 1.5, 0x8000, 12};
constexpr ElementDefinition kInScene{"In Scene", "In Scene", PWAlignment::Left, 2.0, 0x8000, 12};

} // namespace

// ---- Shared

std::string PWTagsReportImp::GetReportName() const {
    return strings::kTagsReport.GetString();
}

std::string PWTagsReportImp::GetProgressMessage() const {
    return strings::kTagsReportProgress.GetString();
}

std::string PWTagsReportImp::GetTitleSuffix() const {
    return " -- " + GetReportName();
}

PWRange PWTagsReportImp::GetSceneRange(int index) const {
    const PWScript& script = GetScript();
    if (index >= 0)
        return script.GetSceneRange(index);
    if (script.GetSceneCount() == 0)
        return {0, GetScriptText().GetLength()};
    return {0, script.GetSceneStart(0)};
}

// ---- By scene

PWTagsReportByScene::PWTagsReportByScene(const std::string& documentTitle, PWSPText& scriptText,
                                         PWStyledText* outputText, PWReportPrefs& prefs)
    : PWTagsReportImp(documentTitle, scriptText, outputText, prefs), mHeading(GetElementFormat(5)),
      mCategory(GetElementFormat(7)), mTag(GetElementFormat(7)) {
    const PWFontSpec plain(PWFontSpec::GetDefaultFontName(), mHeading.GetFont().GetSize());
    mCategory.element.SetFontSpec(plain);
    mTag.element.SetFontSpec(plain);
    mTag.SetLeftIndent(kTagIndent);
}

int PWTagsReportByScene::GetStepCount() {
    return std::max(GetScript().GetSceneCount(), 1);
}

bool PWTagsReportByScene::DoStep(int& position) {
    const int count = GetScript().GetSceneCount();
    if (position == 0) {
        SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
        WriteTitle();
        WritePreScene();
    }
    if (count > 0 && position < count) {
        std::vector<PWUUID> tags;
        pw::reports::CollectTagsInRange(GetScript(), GetSceneRange(position), &tags);
        if (!tags.empty()) {
            if (position > 0)
                WriteWith(mHeading, "\n");
            WriteWith(mHeading, GetScript().GetScene(position).GetNumberedHeadingText() + "\r");
            WriteTags(tags);
        }
    }
    ++position;
    return position < count;
}

void PWTagsReportByScene::WritePreScene() {
    const PWRange before = GetSceneRange(-1);
    if (before.IsEmpty())
        return;
    std::vector<PWUUID> tags;
    pw::reports::CollectTagsInRange(GetScript(), before, &tags);
    if (tags.empty())
        return;
    WriteWith(mHeading, strings::kTagsOutsideScenes.GetString() + "\r");
    WriteTags(tags);
    if (GetScript().GetSceneCount() > 0)
        AppendPlainText("\n");
}

void PWTagsReportByScene::WriteWith(PWReportElementFormat& slot, const std::string& text) {
    const int start = GetOutputLength();
    AppendText(text);
    const PWRangeSpec written(start, GetOutputLength());
    GetOutputText()->SetParagraphSpec(slot.element.GetParagraph(), written);
    GetOutputText()->SetParagraphSpec(PWParagraphDesc::LeftIndent(slot.GetLeftIndent() + slot.extraIndent), written);
    GetOutputText()->SetParagraphSpec(PWParagraphDesc::FirstIndent(-slot.extraIndent), written);
    PWFontDesc format(slot.GetFont());
    format.SetFontValid(false);
    GetOutputText()->SetFontDesc(format, written, false, false);
}

void PWTagsReportByScene::WriteTags(const std::vector<PWUUID>& tags) {
    const PWTagManager& manager = GetScript().AccessTagManager();
    PWUUID previous;
    for (const PWUUID& id : tags) {
        const PWTagDefinition* tag = manager.FindDefinition(id);
        if (!tag)
            continue;
        if (tag->CategoryId() != previous) {
            WriteWith(mCategory, "\n");
            const pw::reports::CategoryHeading heading = pw::reports::HeadCategory(
                manager.FindCategory(tag->CategoryId()), PWFontSpec(PWFontSpec::GetDefaultFontName(), 12));
            mCategory.element.SetFontSpec(heading.font);
            mTag.element.SetFontSpec(heading.font);
            WriteWith(mCategory, heading.name + "\r");
            previous = tag->CategoryId();
        }
        WriteWith(mTag, tag->Label() + "\r");
    }
}

// ---- By tag

bool PWTagsReportRecord::operator<(const PWTagsReportRecord& other) const {
    if (categoryOrder != other.categoryOrder)
        return static_cast<unsigned>(categoryOrder) < static_cast<unsigned>(other.categoryOrder);
    if (const int labels = PWStringUtils::CompareNoCase(label, other.label); labels != 0)
        return labels < 0;
    return std::tie(label, scene, category) < std::tie(other.label, other.scene, other.category);
}

PWTagsReportByTag::PWTagsReportByTag(const std::string& documentTitle, PWSPText& scriptText,
                                     PWStyledText* outputText, PWReportPrefs& prefs)
    : PWTagsReportImp(documentTitle, scriptText, outputText, prefs),
      mSceneHeadings(dynamic_cast<PWTagsReportPrefs&>(prefs).GetSceneHeadings()) {
    DefineElements();
    GatherRecords();
}

int PWTagsReportByTag::GetStepCount() {
    return std::max(static_cast<int>(mRecords.size()), 1);
}

void PWTagsReportByTag::DefineElements() {
    auto* output = dynamic_cast<PWSPText*>(GetOutputText());
    if (!output)
        return;
    PWElementList elements = *output->GetElementList();
    for (const ElementDefinition& definition : {kTitle, kCategory, kTag, kInScene}) {
        const std::string_view name = definition.name;
        PWElement element;
        element.SetName(definition.name);
        element.SetPaginateAs(name == kInScene.name ? kActionElementName : kSceneHeadingElementName);
        element.SetReturnKey(definition.next);
        PWParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetNewPage(false);
        paragraph.SetAlignment(definition.alignment);
        paragraph.SetSpacing(PWSpacing::Single);
        const bool spaced = name != kInScene.name && (name != kTag.name || mSceneHeadings);
        paragraph.SetSpaceBefore(spaced ? 1 : 0);
        paragraph.SetLeftIndent(PWCoreUtils::InchesToPoints(definition.leftInches));
        paragraph.SetRightIndent(PWCoreUtils::InchesToPoints(7.5));
        element.GetFontSpec().SetStyle(definition.style);
        element.GetFontSpec().SetSize(definition.size);
        if (!elements.FindElementByName(definition.name))
            elements.push_back(element);
    }
    output->ReplaceElementDefinitions(elements, true);
}

void PWTagsReportByTag::GatherRecords() {
    const PWScript& script = GetScript();
    const PWTagManager& manager = script.AccessTagManager();
    std::set<PWTagsReportRecord> records;
    for (int scene = -1; scene < script.GetSceneCount(); ++scene) {
        const PWRange range = GetSceneRange(scene);
        if (range.IsEmpty())
            continue;
        pw::reports::ForEachTagInRange(script, range, [&](const PWUUID& id) {
            const PWTagDefinition* tag = manager.FindDefinition(id);
            const PWTagCategory* category = tag ? manager.FindCategory(tag->CategoryId()) : nullptr;
            if (tag)
                records.insert({scene, tag->Label(), category ? category->Name() : std::string(),
                                category ? category->GetSortOrder() : 0});
        });
    }
    mRecords.assign(records.begin(), records.end());
}

bool PWTagsReportByTag::DoStep(int& position) {
    if (position == 0) {
        SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
        WriteParagraph(kTitle.name, GetTitle());
    }
    if (position >= static_cast<int>(mRecords.size()))
        return false;
    const PWTagsReportRecord& record = mRecords[static_cast<std::size_t>(position)];
    const PWTagsReportRecord* previous = position > 0 ? &mRecords[static_cast<std::size_t>(position - 1)] : nullptr;
    if (!previous || previous->category != record.category) {
        WriteParagraph(kCategory.name, record.category);
        WriteParagraph(kTag.name, record.label);
    } else if (previous->label != record.label) {
        WriteParagraph(kTag.name, record.label);
    }
    if (mSceneHeadings)
        WriteParagraph(kInScene.name, record.scene < 0 ? "Pre-scene"
                                                       : GetScript().GetScene(record.scene).GetNumberedHeadingText());
    ++position;
    return position < static_cast<int>(mRecords.size());
}

void PWTagsReportByTag::WriteParagraph(const std::string& elementName, const std::string& text) {
    PWStyledText& output = *GetOutputText();
    output.SetSelection(PWRangeSpec(output.GetLength()), false);
    // A new script holds one empty paragraph, which the title takes.
    const bool empty = output.GetLength() == 0 || output.GetText(PWRangeSpec(0, output.GetLength())) == "\r";
    if (!empty)
        AppendPlainText("\r");
    const int start = empty ? 0 : GetOutputLength();
    AppendText(text);
    auto* script = dynamic_cast<PWSPText*>(&output);
    if (!script)
        return;
    if (const PWElement* element = script->GetElementList()->FindElementByName(elementName))
        script->ApplyElement(*element, PWRangeSpec(start));
}
