#include "script/pagination/PWPageMarks.h"

#include "core/strings/PWStringUtils.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/pagination/ScriptPageBreaks.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kNotFound = PWStyledText::kNotFound;

/// The first offset from this one on that shows: hidden outline paragraphs take no part in a break.
int SkipHiddenParagraphs(const PWSPText& text, int offset) {
    while (!text.ShowsHiddenText() && offset < text.GetLength() &&
           text.GetElement(offset).GetParagraphSpec().GetCanHide())
        offset = text.GetParagraphRange(offset).end;
    return offset;
}

bool IsInnerBreak(const PWSPText& text, int pageStart) {
    return pageStart > 0 && pageStart < text.GetLength();
}

/// Whether anything but blanks stands in the range. It is read a piece at a time, as a long speech is mostly words.
bool HoldsWords(const PWSPText& text, const PWRange& range) {
    constexpr int kPiece = 256;
    for (int start = range.start; start < range.end; start += kPiece) {
        const PWRange piece{start, std::min(start + kPiece, range.end)};
        if (!PWStringUtils::Trimmed(text.GetText(piece, kAsDisplayed)).empty())
            return true;
    }
    return false;
}

/// Whether words stand at the offset or after it in its paragraph, or in those after it that `goesOn` takes. A locked
/// page keeps its start when the words after it are deleted, and so can begin at the very end of a speech or a scene.
template <typename GoesOn>
bool HasWordsFrom(const PWSPText& text, int offset, GoesOn goesOn) {
    for (int start = offset; start < text.GetLength();) {
        const PWRange paragraph = text.GetParagraphRange(start);
        if (start != offset && !goesOn(start))
            return false;
        if (HoldsWords(text, {start, paragraph.end}))
            return true;
        start = std::max(paragraph.end, start + 1);
    }
    return false;
}

/// The cue of the speech that a page starting at the offset goes on with.
int FindBrokenSpeech(const PWSPText& text, int pageStart) {
    if (!IsInnerBreak(text, pageStart))
        return kNotFound;
    const int cue = PWFindCueOfSpeech(*text.GetElementList(), text, pageStart);
    const auto speaks = [&](int start) { return PWFindCueOfSpeech(*text.GetElementList(), text, start) == cue; };
    const bool isBroken =
        cue != kNotFound && text.GetParagraphRange(cue).end <= pageStart && HasWordsFrom(text, pageStart, speaks);
    return isBroken && !text.IsDualDialogueAt(pageStart) && !text.IsDualDialogueAt(cue) ? cue : kNotFound;
}

/// Whether an act breaks in or ends between the heading and the paragraph that starts at the offset.
bool HasActBreakBetween(const PWSPText& text, int heading, int offset) {
    for (int start = offset; start > heading;) {
        start = text.GetParagraphRange(start - 1).start;
        if (PWIsActBreak(text.GetElementType(start)))
            return true;
    }
    return false;
}

/// The heading of the scene that such a page goes on with. An act ends the scene that it follows.
int FindBrokenScene(const PWSPText& text, int pageStart) {
    const int offset = SkipHiddenParagraphs(text, pageStart);
    if (!IsInnerBreak(text, offset))
        return kNotFound;
    const ElementType type = text.GetElementType(offset);
    if (type == ElementType::NewAct || type == ElementType::Act ||
        text.GetElement(offset).GetElementClass() == ElementType::Outline)
        return kNotFound;
    const int heading = text.GetSceneNumberMgr().FindSceneHeadingBefore(PWTextPosition(offset));
    const auto inScene = [&](int start) {
        const ElementType next = text.GetElementType(start);
        return next != ElementType::SceneHeading && !PWIsActBreak(next);
    };
    if (heading == kNotFound || heading >= pageStart || !HasWordsFrom(text, offset, inScene))
        return kNotFound;
    return HasActBreakBetween(text, heading, text.GetParagraphRange(offset).start) ? kNotFound : heading;
}

} // namespace

bool PWIsActBreak(ElementType type) {
    return type == ElementType::NewAct || type == ElementType::Act || type == ElementType::EndOfAct;
}

std::string PWGetContinuedSuffix(const PWSPText& text, std::string cue) {
    const PWMoreContinued& settings = *text.GetMoreContinued();
    PWStringUtils::MakeStraightQuotes(cue);
    const std::string mark = settings.GetOutputText(ContinuedMark::DialogueTop, false);
    if (mark.empty() || PWStringUtils::Find(cue, mark, true) >= 0)
        return {};
    return ' ' + settings.GetOutputText(ContinuedMark::DialogueTop, text.GetSmartQuotes());
}

PWPageMarks PWPageMarks::FindAtTop(const PWSPText& text, int pageStart) {
    const PWMoreContinued* settings = text.GetMoreContinued();
    if (!settings)
        return {};
    PWPageMarks marks;
    if (const int cue = FindBrokenSpeech(text, pageStart); cue != kNotFound && settings->GetDialogueTopOfNext()) {
        PWTextOptions options = kAsDisplayed;
        options.omitted = OmittedText::PadAtEnd;
        const std::string name = PWStringUtils::Trimmed(text.GetText(text.GetParagraphRange(cue), options));
        marks.dialogueTop = name + PWGetContinuedSuffix(text, name);
    }
    if (settings->GetSceneTopOfNext() && FindBrokenScene(text, pageStart) != kNotFound)
        marks.sceneTop = settings->GetOutputText(ContinuedMark::SceneTop, text.GetSmartQuotes());
    return marks;
}

PWPageMarks PWPageMarks::FindAtFoot(const PWSPText& text, int nextPageStart) {
    const PWMoreContinued* settings = text.GetMoreContinued();
    if (!settings)
        return {};
    PWPageMarks marks;
    if (settings->GetDialogueBottomOfPage() && FindBrokenSpeech(text, nextPageStart) != kNotFound)
        marks.dialogueBottom = settings->GetOutputText(ContinuedMark::DialogueBottom, text.GetSmartQuotes());
    if (settings->GetSceneBottomOfPage() && FindBrokenScene(text, nextPageStart) != kNotFound)
        marks.sceneBottom = settings->GetOutputText(ContinuedMark::SceneBottom, text.GetSmartQuotes());
    return marks;
}

int PWPageMarks::CountLinesAbove() const {
    if (!sceneTop.empty())
        return 2;
    return dialogueTop.empty() ? 0 : 1;
}

int PWPageMarks::CountLinesBelow() const {
    if (!sceneBottom.empty())
        return 2;
    return dialogueBottom.empty() ? 0 : 1;
}

PWPageMarks PWPageMarks::Find(const PWSPText& text, int page) {
    const PWRange range = text.GetPageRangeOfLinked(page);
    PWPageMarks marks = FindAtTop(text, range.start);
    const PWPageMarks foot = FindAtFoot(text, range.end);
    marks.dialogueBottom = foot.dialogueBottom;
    marks.sceneBottom = foot.sceneBottom;
    if (!marks.sceneTop.empty() && text.GetMoreContinued()->GetContinuedNumber()) {
        const int heading = FindBrokenScene(text, range.start);
        if (const int count = page - text.GetPageNumberAt(PWTextPosition(heading)); count > 1)
            marks.sceneTop += fmt::format(" ({})", count);
    }
    return marks;
}
