#include "script/typewise/PWSceneHeadingTypewiseSession.h"

#include "script/elements/PWSceneHeading.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "text/undo/PWUndoRecorder.h"

PWSceneHeading PWSceneHeadingTypewiseSession::Parse() const {
    return {*GetText(), GetWideParagraphText()};
}

std::unique_ptr<PWTextElement> PWSceneHeadingTypewiseSession::CreateElementParser() const {
    return std::make_unique<PWSceneHeading>(Parse());
}

TextPart PWSceneHeadingTypewiseSession::GetDefaultPart() const {
    const PWTypewiseLists& lists = GetText()->GetData();
    if (!lists.sceneIntros.empty())
        return TextPart::Intro;
    return lists.locations.empty() ? TextPart::TimeOfDay : TextPart::Location;
}

TextPart PWSceneHeadingTypewiseSession::ComputePart() const {
    return IsParagraphEmpty() ? GetDefaultPart() : Parse().PartAt(GetCaretInParagraph());
}

std::string PWSceneHeadingTypewiseSession::GetPartText() const {
    const PWSceneHeading heading = Parse();
    if (part == TextPart::Intro)
        return heading.GetIntroPart();
    return part == TextPart::Location ? heading.GetLocationPart() : heading.GetTimePart();
}

std::vector<std::string> PWSceneHeadingTypewiseSession::GetListForPart(TextPart wanted) const {
    const PWTypewiseLists& lists = GetText()->GetData();
    if (wanted == TextPart::Intro)
        return lists.GetNames(TypewiseKind::SceneIntros);
    return lists.GetNames(wanted == TextPart::TimeOfDay ? TypewiseKind::TimesOfDay : TypewiseKind::Locations);
}

bool PWSceneHeadingTypewiseSession::HandleTab(const PWTextKeyEvent& event) {
    if (IsParagraphEmpty())
        return false;
    prefix.clear();
    return GetManager().ShowListAtCaret(event);
}

void PWSceneHeadingTypewiseSession::AppendSeparator(std::string& suffix) const {
    if (part == TextPart::Intro)
        suffix += GetText()->GetData().sceneIntroSeparator;
}

void PWSceneHeadingTypewiseSession::CompleteSeparator() {
    const PWSceneHeading heading = Parse();
    const int caret = GetCaretInParagraph();
    std::string missing = heading.GetSeparatorRemainder(caret);
    int blanks = 0;
    if (heading.PartAt(caret) != part && IsCaretAtParagraphEnd()) {
        // The caret is still in the part before, whose last blanks give way to the whole separator.
        const PWTypewiseLists& lists = GetText()->GetData();
        missing = part == TextPart::Location ? lists.sceneIntroSeparator : lists.timeOfDaySeparator;
        blanks = caret - heading.PartEnd(caret, false);
    }
    if (missing.empty())
        return;
    const PWUndoRecorder step(*GetText(), UndoKind::TextChange);
    GetText()->SetText(missing, PWRange(GetCaret() - blanks, GetCaret()));
}
