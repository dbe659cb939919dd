#include "xml/nodes/PaginationNodes.h"

#include "core/fonts/FontNames.h"
#include "core/strings/PWStringUtils.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPText.h"
#include "xml/tree/PWXMLNodeAccess.h"
#include "xml/values/PWXMLFontAttributes.h"
#include "xml/values/XMLValues.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::string_view kRevisionAtCreation = "RevisionIDAtPageCreation";
/// Labels are spelt out from these counts, so a damaged one must not be vast.
constexpr int kMaxPageCount = 100'000;

/// Either a text or a switch of the marks.
struct MarkAttribute {
    std::string_view name;
    std::optional<ContinuedMark> text;
    bool (PWMoreContinued::*get)() const = nullptr;
    void (PWMoreContinued::*set)(bool) = nullptr;
};

constexpr MarkAttribute kDialogueBreaks[] = {
    {"DialogueBottom", ContinuedMark::DialogueBottom},
    {"DialogueTop", ContinuedMark::DialogueTop},
    {"BottomOfPage", {}, &PWMoreContinued::GetDialogueBottomOfPage, &PWMoreContinued::SetDialogueBottomOfPage},
    {"TopOfNext", {}, &PWMoreContinued::GetDialogueTopOfNext, &PWMoreContinued::SetDialogueTopOfNext},
    {"AutomaticCharacterContinueds",
     {},
     &PWMoreContinued::GetAutomaticCharacterContinueds,
     &PWMoreContinued::SetAutomaticCharacterContinueds},
};
constexpr MarkAttribute kSceneBreaks[] = {
    {"SceneBottomOfPage", {}, &PWMoreContinued::GetSceneBottomOfPage, &PWMoreContinued::SetSceneBottomOfPage},
    {"SceneTopOfNext", {}, &PWMoreContinued::GetSceneTopOfNext, &PWMoreContinued::SetSceneTopOfNext},
    {"ContinuedNumber", {}, &PWMoreContinued::GetContinuedNumber, &PWMoreContinued::SetContinuedNumber},
    {"SceneBottom", ContinuedMark::SceneBottom},
    {"SceneTop", ContinuedMark::SceneTop},
};
constexpr XMLWord<std::span<const MarkAttribute>> kBreaks[] = {{"DialogueBreaks", kDialogueBreaks},
                                                               {"SceneBreaks", kSceneBreaks}};

int ReadLenientInt(const PWXML& xml, std::string_view name) {
    const int value = xml.GetAttribute(name).empty() ? 0 : xml.GetAttributeInt(name);
    return value < PWXML::kNoNumber || value > kMaxPageCount ? 0 : value;
}

PWPageRun ReadLockedPage(const PWXML& xml) {
    PWPageRun run(xml.GetAttributeInt("Position"), ReadLenientInt(xml, "LevelIndex"), ReadLenientInt(xml, "LockLevel"),
                  xml.GetAttribute("PageNumber"));
    if (!xml.GetAttribute(kRevisionAtCreation).empty())
        run.revisionIDAtPageCreation = ReadLenientInt(xml, kRevisionAtCreation);
    run.deleted = ReadLenientInt(xml, "Deleted");
    return run;
}

PWMoreContinued MakeDefaultMoreContinued() {
    PWMoreContinued marks = PWMoreContinued::MakeScreenplayDefaults();
    marks.SetFontSpec(PWFontSpec(fontnames::kCourier));
    marks.SetContinuedNumber(false);
    return marks;
}

bool IsYesNoIgnoringCase(std::string_view text) {
    return PWStringUtils::EqualsNoCase(text, FormatYesNo(true)) ||
           PWStringUtils::EqualsNoCase(text, FormatYesNo(false));
}

void ReadMarks(const PWXML& xml, std::span<const MarkAttribute> attributes, PWMoreContinued& marks) {
    for (const MarkAttribute& attribute : attributes) {
        const std::string& value = xml.GetAttribute(attribute.name);
        if (attribute.text && !value.empty())
            marks.SetText(*attribute.text, value);
        else if (!attribute.text && IsYesNoIgnoringCase(value))
            (marks.*attribute.set)(ParseYesNo(value));
    }
}

} // namespace

void ReadLockedPages(PWXML& xml, PWLockedPageMgr& pages, int textLength) {
    const PWXMLReadNode node(xml, "LockedPages");
    if (!node)
        return;
    std::vector<PWPageRun> runs;
    xml.ForEachChild("LockedPage", [&] { runs.push_back(ReadLockedPage(xml)); });
    std::erase_if(runs, [&](const PWPageRun& run) { return run.position < 0 || run.position > textLength; });
    std::ranges::stable_sort(runs, {}, &PWPageRun::position);
    pages.SetPageRuns(std::move(runs));
}

void WriteLockedPages(PWXML& xml, const PWLockedPageMgr& pages) {
    const PWXMLNewNode list(xml, "LockedPages");
    for (const PWPageRun& run : pages.GetPageRuns()) {
        const PWXMLNewNode item(xml, "LockedPage");
        xml.SetAttribute("Position", run.position);
        xml.SetAttribute("LockLevel", run.lockLevel);
        xml.SetAttribute("LevelIndex", run.levelIndex);
        xml.SetAttribute("PageNumber", run.pageNumber);
        if (run.revisionIDAtPageCreation >= 0)
            xml.SetAttribute(kRevisionAtCreation, run.revisionIDAtPageCreation);
        xml.SetAttribute("Deleted", run.deleted);
    }
}

void ReadMoresAndContinueds(PWXML& xml, PWSPText& text) {
    PWMoreContinued marks = MakeDefaultMoreContinued();
    if (const PWXMLReadNode node{xml, "MoresAndContinueds"}) {
        PWFontDesc font;
        ReadFontSpecElement(xml, font);
        marks.SetFontSpec(font);
        for (const auto& [name, attributes] : kBreaks) {
            if (const PWXMLReadNode breaks{xml, name})
                ReadMarks(xml, attributes, marks);
        }
    }
    text.SetMoreContinued(marks);
}

void WriteMoresAndContinueds(PWXML& xml, const PWSPText& text) {
    const PWMoreContinued& marks = *text.GetMoreContinued();
    const PWXMLNewNode node(xml, "MoresAndContinueds");
    WriteFontSpecElement(xml, marks.GetFontSpec(), {text.GetTextColorValue(), text.GetPageColorValue()});
    for (const auto& [name, attributes] : kBreaks) {
        const PWXMLNewNode breaks(xml, name);
        for (const MarkAttribute& attribute : attributes)
            xml.SetAttribute(attribute.name, attribute.text ? std::string_view(marks.GetText(*attribute.text))
                                                            : FormatYesNo((marks.*attribute.get)()));
    }
}
