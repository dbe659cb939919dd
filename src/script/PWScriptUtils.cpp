#include "script/PWScriptUtils.h"

#include "core/PWCoreUtils.h"
#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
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
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace PWScriptUtils {
namespace {

constexpr std::string_view kNewSuffix = " New";
/// A name that says already that it is new.
constexpr std::string_view kNewOutlineElement = "New Outline Element";

/// For pairs of offsets in a stretch of the text, the height of the line that holds the first and of every line after
/// it that begins by the second, all found in one walk of the lines. What it answers is what `GetHeightOfLines`
/// measures line by line. Of two lines that begin at one offset, an offset finds the later, and only its height counts.
class LineHeights {
public:
    /// Each pair's first offset lies at or before its second.
    LineHeights(const PWMultiPageText& text, std::span<const std::pair<int, int>> pairs) : mHeights(pairs.size()) {
        if (pairs.empty())
            return;
        std::vector<Ask> firsts;
        std::vector<Ask> lasts;
        firsts.reserve(pairs.size());
        lasts.reserve(pairs.size());
        for (std::size_t index = 0; index < pairs.size(); ++index) {
            firsts.push_back({pairs[index].first, index});
            lasts.push_back({pairs[index].second, index});
        }
        // Asked in the order of the text, as the script lane asks, they need no sorting.
        for (std::vector<Ask>* asks : {&firsts, &lasts})
            if (!std::ranges::is_sorted(*asks, {}, &Ask::offset))
                std::ranges::stable_sort(*asks, {}, &Ask::offset);
        Walk(text, firsts, lasts);
    }

    [[nodiscard]] std::int64_t operator[](std::size_t pair) const { return mHeights[pair]; }

private:
    struct Ask {
        int offset;
        std::size_t pair;
    };

    void Walk(const PWMultiPageText& text, std::span<const Ask> firsts, std::span<const Ask> lasts) {
        std::vector<std::optional<std::int64_t>> above(mHeights.size());
        auto first = firsts.begin();
        auto last = lasts.begin();
        std::optional<int> begin;    // of the lines seen last
        std::int64_t beforeThem = 0; // the height of the lines before those
        std::int64_t total = 0;
        std::size_t open = 0; // pairs whose first offset the walk has passed, and not yet their second
        // Every offset before `next` has all the lines that begin by it behind the walk.
        const auto answer = [&](std::int64_t next) {
            for (; first != firsts.end() && first->offset < next; ++first) {
                if (begin) {
                    above[first->pair] = beforeThem;
                    ++open;
                }
            }
            for (; last != lasts.end() && last->offset < next; ++last) {
                if (above[last->pair]) {
                    mHeights[last->pair] = total - *above[last->pair];
                    --open;
                }
            }
        };
        // Only differences of the running heights are answered, so the lines between one pair's second offset and
        // the next pair's first need not be read: with no pair open, the walk goes on from the line of the next
        // first offset, as the first walk started from the line of the first.
        for (std::optional<int> from = firsts.front().offset; from;) {
            const int start = *std::exchange(from, std::nullopt);
            textengine::ForEachLine(text.EngineRef(), start, [&](const textengine::Line& line) {
                answer(line.begin);
                if (last == lasts.end())
                    return false;
                if (begin == line.begin) {
                    total = beforeThem;
                } else {
                    begin = line.begin;
                    beforeThem = total;
                }
                total += line.rect.Height();
                if (open == 0 && first != firsts.end() && first->offset >= line.end) {
                    from = first->offset;
                    return false;
                }
                return true;
            });
        }
        answer(std::numeric_limits<std::int64_t>::max());
    }

    std::vector<std::int64_t> mHeights;
};

/// The height of the line that holds the range's start and of every line after it that begins within the range, the
/// text's end excluded, in one walk of the lines rather than a search for each.
int GetHeightOfLines(const PWRange& range, const PWMultiPageText& text) {
    const int first = std::max(range.start, 0);
    const int last = std::min(range.end, text.GetLength() - 1);
    if (first > last)
        return 0;
    const std::pair<int, int> pair{first, last};
    return static_cast<int>(LineHeights(text, std::span(&pair, 1))[0]);
}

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

/// A new, empty Summary paragraph just after the paragraph at the offset; the place in it to write.
PWRange OpenSummaryParagraph(PWScript& script, const PWElement* element, int offset) {
    PWSPText& text = *script.GetText();
    const int end = GetParagraphWords(text, offset).end;
    text.SetText("\r", PWRangeSpec(end));
    const PWRange target{end + 1, end + 1};
    script.ApplyElementToRange(element, target, {.noSideEffects = true});
    return target;
}

/// The summary in the element's face and size, keeping the writer's bold, italics and colours: a summary typed on a
/// card comes in the card's font, which would otherwise outlast the element as a format set by hand.
PWAttributedString InElementFont(PWAttributedString summary, const PWElement& element) {
    const PWFontSpec& font = element.GetFontSpec();
    for (auto& [range, desc] : summary.GetAttr()) {
        desc.SetName(font.GetName());
        desc.SetSize(font.GetSize());
    }
    return summary;
}

PWRange WriteSummaryText(PWScript& script, const PWElement* element, const PWRange& target,
                         const PWAttributedString& summary) {
    const PWRange written = script.GetText()->InsertAttributedText(InElementFont(summary, *element), target);
    script.ApplyElementToRange(element, written, {.noSideEffects = true, .onlyChanged = true});
    return written;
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
    for (const int offset : offsets) {
        const int at = std::clamp(offset, 0, text.GetLength());
        const int page = std::max(text.GetPageNumberAt(PWTextPosition(at)), 0);
        if (!startOfPage || startOfPage->first != page)
            startOfPage.emplace(page, text.GetPageRangeOfLinked(page).start);
        const int pageStart = std::min(startOfPage->second, at);
        places.push_back({page, pageStart, at});
    }
    std::vector<std::pair<int, int>> measured;
    for (const Place& place : places)
        if (place.pageStart < place.at)
            measured.push_back({place.pageStart, place.at - 1});
    const LineHeights lines(text, measured);
    const double pageHeight = GetUsablePageHeight(text);
    std::vector<double> positions;
    positions.reserve(places.size());
    std::size_t next = 0;
    for (const Place& place : places) {
        const bool isMeasured = place.pageStart < place.at;
        positions.push_back(place.page + (isMeasured ? static_cast<double>(lines[next++]) / pageHeight : 0.0));
    }
    return positions;
}

PagePositionSource GetPagePositionSource(const PWMultiPageText& text) {
    // What `GetPagePositions` reads: its own lines, the pages of the text it takes them from, and the page's height.
    return {textengine::GetLayoutRevision(text.EngineRef()),
            textengine::GetLayoutRevision(text.GetEngineRef()),
            text.GetLength(),
            text.GetPaperHeight(),
            text.GetTopMargin(),
            text.GetBottomMargin()};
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

namespace {

/// A character of a word as regular expressions read `\w`: letters and the marks that accent them, digits, and the
/// joiners of words (the low line among them, and the zero-width joiners).
bool IsWordCharacter(UChar32 character) {
    constexpr std::uint32_t kJoiningKinds = U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
    if (character < 0x80) {
        // Among these, only the Latin letters and the digits are letters or decimal digits to Unicode.
        const UChar32 folded = character | 0x20;
        return (folded >= u'a' && folded <= u'z') || (character >= u'0' && character <= u'9') || character == u'_';
    }
    return u_hasBinaryProperty(character, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(character) & kJoiningKinds) != 0 ||
           character == 0x200C || character == 0x200D;
}

/// Counts the words of units read a piece at a time, as if they were one string: a surrogate pair may be cut between
/// two pieces.
class WordCounter {
public:
    void Read(std::u16string_view piece) {
        std::size_t at = 0;
        if (mLead != 0 && !piece.empty()) {
            if (U16_IS_TRAIL(piece.front())) {
                Take(U16_GET_SUPPLEMENTARY(mLead, piece.front()));
                at = 1;
            } else {
                Take(mLead);
            }
            mLead = 0;
        }
        while (at < piece.size()) {
            if (U16_IS_LEAD(piece[at]) && at + 1 == piece.size()) {
                mLead = piece[at];
                return;
            }
            UChar32 character = 0;
            U16_NEXT(piece.data(), at, piece.size(), character);
            Take(character);
        }
    }

    int Finish() {
        if (mLead != 0)
            Take(std::exchange(mLead, char16_t{0}));
        return mCount;
    }

private:
    void Take(UChar32 character) {
        const bool isLetter = IsWordCharacter(character);
        mCount += isLetter && !mInWord;
        // A hyphen joins the parts of one word ("well-known"); standing alone it is no word.
        mInWord = isLetter || (mInWord && character == u'-');
    }

    int mCount = 0;
    bool mInWord = false;
    /// A lead surrogate that ended the last piece.
    char16_t mLead = 0;
};

} // namespace

int CountWords(const PWStyledText& text) {
    return CountWords(text, PWDocumentRangeSpec());
}

int CountWords(const PWStyledText& text, const PWRangeSpec& range) {
    // Read in pieces: a whole script's worth of units would be copied only to be looked at once.
    WordCounter counter;
    text.ReadWideText(range, kWithoutEmbeds, [&](std::u16string_view piece) { counter.Read(piece); });
    int words = counter.Finish();
    // The speeches of folded dual dialogue are the script's words as much as when the block is open for editing:
    // opening or closing one must not count as writing or deleting them.
    if (const auto* script = dynamic_cast<const PWSPText*>(&text)) {
        script->ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef& object, int) {
            if (object.GetKind() != EmbedKind::DualDialogue)
                return;
            const PWEmbeddedDualDialogue block(script, object);
            for (const PWStyledText* column : {block.GetLeftText(), block.GetRightText()}) {
                if (column)
                    words += CountWords(*column);
            }
        });
    }
    return words;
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
    if (target.IsNull())
        target = OpenSummaryParagraph(script, element, headingOffset);
    return WriteSummaryText(script, element, target, summary);
}

void StoreEmbeddedSummaries(PWScript& script) {
    PWSPText& text = *script.GetText();
    // Backward, so that what is written after an object leaves the offsets of those still to come as they are.
    text.ForEachEmbeddedRef(
        WalkDirection::Backward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
            if (object.GetKind() != EmbedKind::SceneSummary)
                return;
            const PWAttributedString summary(PWSceneSummaryEmbedRef(object.GetEngineRecord()).GetSummary());
            text.RemoveRange({offset, offset + PWEmbeddedRef::kLength});
            if (PWScene scene = script.GetScene(script.GetSceneIndexAt(offset));
                scene.IsValid() && scene.GetHeadingOffset() <= offset)
                return scene.SetStoredSummary(summary);
            // Before the first heading no scene can keep it: it stays where it stood, as a Summary paragraph of its own
            // under the paragraph that held it, so that the writer's text is neither lost nor given to a scene.
            if (!summary.Empty()) {
                const PWElement* element = FindOrAddSummaryElement(script);
                (void)WriteSummaryText(script, element, OpenSummaryParagraph(script, element, offset), summary);
            }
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
