#include "script/PWScriptUtils.h"

#include "core/PWCoreUtils.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWSceneSummaryEmbedRef.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/layout/Layout.h"

#include <fmt/format.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace PWScriptUtils {
namespace {

constexpr std::string_view kNewSuffix = " New";
/// A name that says already that it is new.
constexpr std::string_view kNewOutlineElement = "New Outline Element";

int GetHeightOfLines(const PWRange& range, const PWMultiPageText& text) {
    int height = 0;
    for (int offset = range.start; offset <= range.end && offset < text.GetLength();) {
        height += text.GetLineRectAt(offset, false, false).GetHeight();
        offset = std::max(text.GetLineRange(offset).end, offset + 1);
    }
    return height;
}

/// The lines of a stretch of the text, each with the height of the lines before it, from one walk.
/// What it answers is what `GetHeightOfLines` measures line by line.
class LineHeights {
public:
    LineHeights(const PWMultiPageText& text, int from, int last) {
        textengine::ForEachLine(text.EngineRef(), from, [&](const textengine::Line& line) {
            if (line.begin > last)
                return false;
            // Of two lines that begin at one offset, the offset finds the later.
            if (!mLines.empty() && mLines.back().begin == line.begin) {
                mTotal = mLines.back().above;
                mLines.pop_back();
            }
            mLines.push_back({line.begin, mTotal});
            mTotal += line.rect.Height();
            return true;
        });
    }

    /// The height of the line that holds `first` and of every line after it that begins by `last`.
    [[nodiscard]] std::int64_t Between(int first, int last) const {
        if (last < first)
            return 0;
        const auto after = [&](int offset) { return std::ranges::upper_bound(mLines, offset, {}, &Start::begin); };
        const auto holding = after(first);
        if (holding == mLines.begin())
            return 0;
        const auto beyond = after(last);
        return (beyond == mLines.end() ? mTotal : beyond->above) - std::prev(holding)->above;
    }

private:
    struct Start {
        int begin;
        std::int64_t above;
    };

    std::vector<Start> mLines;
    std::int64_t mTotal = 0;
};

int GetUsablePageHeight(const PWMultiPageText& text) {
    const int paper = PWCoreUtils::InchesToPoints(text.GetPaperHeight());
    return std::max(paper - text.GetTopMargin() - text.GetBottomMargin(), kEighthsPerPage);
}

/// "Action New 3" and "Action New" give "Action".
std::string_view WithoutNewSuffix(std::string_view name) {
    const std::size_t suffix = name.rfind(kNewSuffix);
    const bool endsName =
        suffix != name.npos && name.find_first_not_of(" 0123456789", suffix + kNewSuffix.size()) == name.npos;
    return endsName && suffix > 0 ? name.substr(0, suffix) : name;
}

/// Without the last mark; no range when there are none.
PWRange FindSummaryParagraphs(const PWScript& script, int headingOffset) {
    const PWSPText& text = *script.GetText();
    PWRange summary;
    for (PWRange paragraph = text.GetParagraphRange(headingOffset); !IsLastParagraph(text, paragraph);) {
        paragraph = text.GetParagraphRange(paragraph.end);
        if (script.GetElementTypeAt(PWTextPosition(paragraph.start)) != ElementType::OutlineBody)
            break;
        summary = {std::min(summary.start, paragraph.start), GetParagraphWords(text, paragraph.start).end};
    }
    return summary;
}

const PWElement* FindOrAddSummaryElement(PWScript& script) {
    if (const PWElement* own = script.GetElementList().FindElementByType(ElementType::OutlineBody))
        return own;
    PWElementList defaults;
    defaults.FillWithDefaultElements();
    return script.AddElementCopy(*defaults.GetSummaryElement());
}

void DeleteParagraphs(PWStyledText& text, const PWRange& paragraphs) {
    const bool endText = paragraphs.end == text.GetLength();
    text.DeleteText(endText ? PWRange(paragraphs.start - 1, paragraphs.end)
                            : PWRange(paragraphs.start, paragraphs.end + 1));
}

} // namespace

double GetLengthInPages(const PWRange& range, const PWMultiPageText& text) {
    return static_cast<double>(GetHeightOfLines(range, text)) / GetUsablePageHeight(text);
}

double GetPagePosition(const PWMultiPageText& text, int offset) {
    const int at = std::clamp(offset, 0, text.GetLength());
    const int page = std::max(text.GetPageNumberAt(PWTextPosition(at)), 0);
    const int pageStart = std::min(text.GetPageRangeOfLinked(page).start, at);
    const PWRange before{pageStart, at};
    return page + (before.IsEmpty() ? 0.0 : GetLengthInPages({pageStart, at - 1}, text));
}

std::vector<double> GetPagePositions(const PWMultiPageText& text, std::span<const int> offsets) {
    struct Place {
        int page;
        int pageStart;
        int at;
    };
    std::vector<Place> places;
    places.reserve(offsets.size());
    std::optional<std::pair<int, int>> startOfPage;
    int from = text.GetLength();
    int last = -1;
    for (const int offset : offsets) {
        const int at = std::clamp(offset, 0, text.GetLength());
        const int page = std::max(text.GetPageNumberAt(PWTextPosition(at)), 0);
        if (!startOfPage || startOfPage->first != page)
            startOfPage.emplace(page, text.GetPageRangeOfLinked(page).start);
        const int pageStart = std::min(startOfPage->second, at);
        places.push_back({page, pageStart, at});
        if (pageStart < at) {
            from = std::min(from, pageStart);
            last = std::max(last, at - 1);
        }
    }
    std::optional<LineHeights> lines;
    if (from <= last)
        lines.emplace(text, from, last);
    const double pageHeight = GetUsablePageHeight(text);
    std::vector<double> positions;
    positions.reserve(places.size());
    for (const Place& place : places) {
        const bool measured = lines && place.pageStart < place.at;
        positions.push_back(
            place.page +
            (measured ? static_cast<double>(lines->Between(place.pageStart, place.at - 1)) / pageHeight : 0.0));
    }
    return positions;
}

std::string GetLengthInEighthsText(const PWRange& range, const PWMultiPageText& text) {
    return FormatEighths(GetHeightOfLines(range, text), GetUsablePageHeight(text));
}

std::string FormatEighths(int height, int pageHeight) {
    const int eighth = std::max(pageHeight / kEighthsPerPage, 1);
    const auto [pages, eighths] = std::div((height + eighth - 1) / eighth, kEighthsPerPage);
    if (eighths == 0)
        return std::to_string(pages);
    return pages == 0 ? fmt::format("{}/8", eighths) : fmt::format("{} {}/8", pages, eighths);
}

double GetPagesFromLengthText(std::string_view length) {
    double pages = 0;
    while (const std::optional<std::int64_t> number = PWStringUtils::ScanInteger(length))
        pages += static_cast<double>(*number) / (length.starts_with('/') ? kEighthsPerPage : 1);
    return pages;
}

int CountWords(const PWStyledText& text) {
    int count = 0;
    bool inWord = false;
    for (const char16_t unit : text.GetWideText(PWDocumentRangeSpec(), kWithoutEmbeds)) {
        const bool isLetter = u_isalnum(unit) || unit == u'_';
        count += isLetter && !inWord;
        inWord = isLetter || (inWord && unit == u'-');
    }
    return count;
}

UniqueName MakeUniqueElementName(const PWElementList& elements, const std::string& name) {
    if (!elements.FindElementByName(name))
        return {name, false};

    const std::string base(WithoutNewSuffix(name));
    const std::string stem = base == kNewOutlineElement ? base : base + std::string(kNewSuffix);
    const auto isTaken = [&](int number) {
        return elements.FindElementByName(fmt::format("{} {}", stem, number)) ||
               elements.FindElementByName(fmt::format("{} {}", base, number));
    };
    if (!elements.FindElementByName(stem) && !isTaken(1))
        return {stem, true};
    int number = 2;
    while (isTaken(number))
        ++number;
    return {fmt::format("{} {}", stem, number), true};
}

std::string MakeNumberedName(const std::vector<std::string>& names, std::string_view base) {
    std::int64_t highest = 0;
    for (const std::string_view name : names) {
        if (name.starts_with(base)) {
            const int number = PWStringUtils::GetIntFromString(name.substr(base.size()));
            highest = std::max<std::int64_t>(highest, number == -1 ? 1 : number);
        }
    }
    return highest == 0 ? std::string(base) : fmt::format("{} {}", base, highest + 1);
}

bool IsLastParagraph(const PWStyledText& text, const PWRange& paragraph) {
    return text.GetParagraphRange(paragraph.end) == paragraph;
}

void ReplaceElement(const std::string& fromName, const std::string& toName, PWScript& script) {
    const PWElement* from = script.GetElementList().FindElementByName(fromName);
    const PWElement* to = script.GetElementList().FindElementByName(toName);
    if (!from || !to || from == to)
        return;
    PWSPText& text = *script.GetText();
    const PWTextUpdateBlocker blocker(text);
    const PWStyleSheetID sheet = from->GetStyleSheetID();
    for (int start = text.FindParagraphWithStyleSheet(sheet, PWTextPosition(0)); start != PWStyledText::kNotFound;
         start = text.FindParagraphWithStyleSheet(sheet, PWTextPosition(start), true))
        script.ApplyElementToRange(to, PWRangeSpec(start));
}

void ReapplyElementIndent(PWScript& script, const PWTextPosition& position) {
    if (const PWElement* element = script.FindElementAt(position))
        script.GetText()->SetParagraphSpec(PWParagraphDesc::LeftIndent(element->GetParagraphSpec().GetLeftIndent()),
                                           position);
}

PWRange SetParagraphText(PWScript& script, const PWTextPosition& position, const PWAttributedString& text) {
    PWSPText& scriptText = *script.GetText();
    const PWRange paragraph = GetParagraphWords(scriptText, scriptText.ResolvePosition(position));
    if (scriptText.GetAttributedTextOfRange(paragraph) == text)
        return kNoRange;
    const PWUndoRecorder step(scriptText, UndoKind::TextChange);
    return scriptText.InsertAttributedText(text, paragraph);
}

int RemoveCopiedText(PWStyledText& text, const PWRange& range, bool tidy) {
    if (const auto* script = dynamic_cast<PWSPText*>(&text); script && !text.IsTrackingChanges())
        script->GetScriptNoteMgr()->RemoveNotesIn(range);
    return text.DeleteText(tidy ? text.ResolveRange(PWSmartExtendRangeSpec(range)) : range);
}

PWRange MoveText(PWStyledText& text, const PWRangeSpec& source, int destination) {
    const PWRange moved = text.GetRangeOffsets(source);
    if (moved.IsEmpty() || (destination >= moved.start && destination <= moved.end))
        return kNoRange;
    const PWUndoRecorder step(text, UndoKind::Move);
    const PWTextUpdateBlocker blocker(text);
    const std::unique_ptr<PWEngineScrapText> scrap = text.CopyToScrap(moved);
    const int removed = RemoveCopiedText(text, moved);
    return text.PasteScrap(*scrap, PWRangeSpec(destination > moved.start ? destination - removed : destination), true);
}

PWAttributedString GetSummaryFromOutline(const PWScript& script, int headingOffset) {
    const PWElement* element = script.GetElementList().FindElementByType(ElementType::OutlineBody);
    if (!element)
        return {};
    const PWRange summary = FindSummaryParagraphs(script, headingOffset);
    if (summary.IsEmpty())
        return PWAttributedString(PWFontDesc(element->GetFontSpec()));
    return script.GetText()->GetAttributedTextOfRange(summary, true, true);
}

PWRange WriteSummary(PWScript& script, int headingOffset, const PWAttributedString& summary) {
    PWSPText& text = *script.GetText();
    const PWUndoRecorder step(text, UndoKind::TextChange);
    const PWTextUpdateBlocker blocker(text);
    PWRange target = FindSummaryParagraphs(script, headingOffset);
    if (summary.Empty()) {
        if (!target.IsNull())
            DeleteParagraphs(text, target);
        return kNoRange;
    }

    const PWElement* element = FindOrAddSummaryElement(script);
    if (target.IsNull()) {
        const int headingEnd = GetParagraphWords(text, headingOffset).end;
        text.SetText("\r", PWRangeSpec(headingEnd));
        target = {headingEnd + 1, headingEnd + 1};
        script.ApplyElementToRange(element, target, {.noSideEffects = true});
    }
    const PWRange written = text.InsertAttributedText(summary, target);
    script.ApplyElementToRange(element, written, {.noSideEffects = true, .onlyChanged = true});
    return written;
}

void StoreEmbeddedSummaries(PWScript& script) {
    PWSPText& text = *script.GetText();
    text.ForEachEmbeddedRef(
        WalkDirection::Backward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
            if (object.GetKind() != EmbedKind::SceneSummary)
                return;
            const PWAttributedString summary(PWSceneSummaryEmbedRef(object.GetEngineRecord()).GetSummary());
            text.RemoveRange({offset, offset + PWEmbeddedRef::kLength});
            script.GetScene(script.GetSceneIndexAt(offset)).SetStoredSummary(summary);
        });
}

bool ConvertLegacySummaries(PWScript& script) {
    bool converted = false;
    for (int index = script.GetSceneCount() - 1; index >= 0; --index) {
        const PWScene scene = script.GetScene(index);
        const PWAttributedString stored = scene.GetStoredSummary();
        if (!stored.Empty() && scene.GetSummary().Empty()) {
            WriteSummary(script, scene.GetHeadingOffset(), PWAttributedString(stored.GetText()));
            converted = true;
        }
    }
    if (converted)
        PWDialogFactory::Message(
            "View Summaries in Script",
            "The summaries of this script's scenes now stand under their headings, as Summary paragraphs.");
    return converted;
}

} // namespace PWScriptUtils
