#include "textengine/model/Blocks.h"

#include <algorithm>
#include <utility>

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/characters/CharInfo.h"
#include "textengine/file/Encoding.h"
#include "textengine/file/FileState.h"
#include "textengine/model/Runs.h"

namespace textengine {
namespace {

constexpr auto kNotFound = std::u16string_view::npos;

/// How many units the search for a paragraph break looks at in one step: a fixed count, which the compiler turns into
/// a few vector compares. A paragraph may be a whole draft pasted without a break, searched at every key.
constexpr std::size_t kSearchStep = 32;

bool StepHoldsBreak(const char16_t* units) {
    unsigned found = 0;
    for (std::size_t index = 0; index < kSearchStep; ++index) {
        found |= units[index] == chars::kParagraphBreak ? 1U : 0U;
    }
    return found != 0;
}

/// As `find` of the break, a step at a time.
std::size_t FindBreak(std::u16string_view units) {
    std::size_t at = 0;
    while (units.size() - at >= kSearchStep && !StepHoldsBreak(units.data() + at)) {
        at += kSearchStep;
    }
    const std::size_t found = units.substr(at).find(chars::kParagraphBreak);
    return found == kNotFound ? kNotFound : at + found;
}

/// As `rfind` of the break at or before `last`, a step at a time.
std::size_t FindBreakBackward(std::u16string_view units, std::size_t last) {
    if (units.empty()) {
        return kNotFound;
    }
    std::size_t end = std::min(last, units.size() - 1) + 1;
    while (end >= kSearchStep && !StepHoldsBreak(units.data() + end - kSearchStep)) {
        end -= kSearchStep;
    }
    return end == 0 ? kNotFound : units.substr(0, end).rfind(chars::kParagraphBreak);
}

/// Given the offset of a paragraph-break character.
bool EndsParagraph(const TextRecord& text, Offset offset) {
    return !GetStyleRecordAt(text, offset).flags.Has(StyleFlag::NotText);
}

Offset FindParagraphBegin(TextRecord& text, Offset offset) {
    while (offset > 0) {
        const int block = FindTextBlock(text, offset - 1);
        const Offset blockBegin = GetBlockRange(text, block).begin;
        const std::size_t found =
            FindBreakBackward(GetBlockText(text, block), static_cast<std::size_t>(offset - 1 - blockBegin));
        offset = found == kNotFound ? blockBegin : blockBegin + static_cast<Offset>(found);
        if (found != kNotFound && EndsParagraph(text, offset)) {
            return offset + 1;
        }
    }
    return 0;
}

Offset FindParagraphEnd(TextRecord& text, Offset offset) {
    while (offset < text.size) {
        const std::u16string_view rest = GetTextPointer(text, offset);
        const std::size_t found = FindBreak(rest);
        offset += static_cast<Offset>(found == kNotFound ? rest.size() : found + 1);
        if (found != kNotFound && EndsParagraph(text, offset - 1)) {
            break;
        }
    }
    return offset;
}

bool SplitBlock(TextRecord& text, int block) {
    const OffsetRange range = GetBlockRange(text, block);
    if (range.Length() <= text.globals.blockLimit) {
        return false;
    }
    const Offset split = text.hooks.blockSplit(text, block);
    if (split <= 0 || split >= range.Length()) {
        return false;
    }
    // The head is copied out, and the tail keeps the block's storage: text appended at the end, as a document is
    // read, then goes on filling that storage where it would otherwise grow afresh in every block.
    std::u16string& whole = EditBlockText(text, block);
    std::u16string head(whole, 0, static_cast<std::size_t>(split));
    whole.erase(0, static_cast<std::size_t>(split));
    std::u16string tail = std::exchange(whole, std::move(head));
    text.blocks.Insert(block + 1, range.begin + split, TextBlock{.characters = std::move(tail)});
    SplitBlock(text, block + 1);
    SplitBlock(text, block);
    return true;
}

} // namespace

Offset GetTextSize(const TextRecord& text) {
    return text.size;
}

char16_t CharAt(TextRecord& text, Offset offset) {
    const std::u16string_view rest = GetTextPointer(text, offset);
    return rest.empty() ? u'\0' : rest.front();
}

std::u16string CopyText(TextRecord& text, OffsetRange range) {
    const Offset end = std::min(range.end, text.size);
    std::u16string copy;
    for (Offset offset = std::max(range.begin, 0); offset < end;) {
        const std::u16string_view piece = GetTextPointer(text, offset).substr(0, end - offset);
        copy += piece;
        offset += static_cast<Offset>(piece.size());
    }
    return copy;
}

std::u16string_view GetTextPointer(TextRecord& text, Offset offset) {
    if (offset < 0 || offset >= text.size) {
        return {};
    }
    const int block = FindTextBlock(text, offset);
    return GetBlockText(text, block).substr(offset - text.blocks.OffsetAt(block));
}

bool IsParagraphStart(TextRecord& text, Offset offset) {
    return offset == 0 || (CharAt(text, offset - 1) == chars::kParagraphBreak && EndsParagraph(text, offset - 1));
}

OffsetRange ParagraphAround(TextRecord& text, Offset offset) {
    offset = std::clamp(offset, 0, text.size);
    ParagraphMemo& memo = text.lastParagraph;
    // A paragraph's end depends on its characters and on the styles of its breaks, which change only with an edit of
    // the text or a record replaced in its pool, which other texts may share.
    const bool current = memo.contentEdits == text.contentEdits && memo.records == text.records.get() &&
                         memo.styleReplacements == text.records->styles.ReplaceCount();
    if (!current) {
        memo.count = memo.next = 0;
        memo.contentEdits = text.contentEdits;
        memo.records = text.records.get();
        memo.styleReplacements = text.records->styles.ReplaceCount();
    }
    for (std::size_t index = 0; index < memo.count; ++index) {
        if (const OffsetRange& kept = memo.ranges[index]; kept.begin <= offset && offset < kept.end) {
            return kept;
        }
    }
    ++memo.searches;
    const OffsetRange found{FindParagraphBegin(text, offset), FindParagraphEnd(text, offset)};
    memo.ranges[memo.next] = found;
    memo.count = std::max(memo.count, memo.next + 1);
    memo.next = (memo.next + 1) % ParagraphMemo::kKept;
    return found;
}

int GetTextBlockCount(const TextRecord& text) {
    return text.blocks.Count();
}

int FindTextBlock(const TextRecord& text, Offset offset) {
    return text.blocks.Find(offset);
}

OffsetRange GetBlockRange(const TextRecord& text, int block) {
    return text.blocks.RangeAt(block, text.size);
}

std::u16string_view GetBlockText(TextRecord& text, int block) {
    if (!text.blocks.ValueAt(block).loaded) {
        text.hooks.loadBlock(text, block);
    }
    return text.blocks.ValueAt(block).characters;
}

std::u16string& EditBlockText(TextRecord& text, int block) {
    (void)GetBlockText(text, block);
    ++text.contentEdits;
    TextBlock& edited = text.blocks.ValueAt(block);
    edited.source.reset();
    return edited.characters;
}

bool RebalanceBlock(TextRecord& text, int block) {
    if (GetBlockRange(text, block).IsEmpty() && text.blocks.Count() > 1) {
        text.blocks.Erase(block);
        return true;
    }
    return SplitBlock(text, block);
}

bool RebalanceBlocks(TextRecord& text) {
    bool changed = false;
    for (int block = text.blocks.Count() - 1; block >= 0; --block) {
        changed |= RebalanceBlock(text, block);
    }
    return changed;
}

Offset FindBlockSplitPoint(TextRecord& text, int block) {
    const std::u16string_view units = GetBlockText(text, block);
    const std::size_t quarter = units.size() / 4;
    const std::size_t threeEighths = quarter + units.size() / 8;
    const std::u16string_view searched = units.substr(0, 3 * quarter);

    std::size_t split = units.size() / 2;
    for (const auto& [unit, from] : {std::pair{chars::kParagraphBreak, threeEighths},
                                     std::pair{chars::kParagraphBreak, quarter}, std::pair{u' ', threeEighths}}) {
        if (const std::size_t found = searched.find(unit, from); found != kNotFound) {
            split = found + 1;
            break;
        }
    }
    // The styles' character information decides what continues a character, so that an object's second unit stays
    // with its first as a surrogate pair's does.
    const Offset begin = GetBlockRange(text, block).begin;
    const Offset after = SkipClusterForward(text, begin + static_cast<Offset>(split)) - begin;
    return after < std::ssize(units) ? after : 0;
}

void LoadBlockText(TextRecord& text, int block) {
    TextBlock& loading = text.blocks.ValueAt(block);
    if (loading.loaded) {
        return;
    }
    const BlockSource source = loading.source.value();
    std::vector<std::uint8_t> bytes(source.byteCount);
    FailIfError(text.file->source->Read(source.position, bytes));
    std::u16string units = source.wide ? UnitsFromBytes(bytes) : WidenBytes(bytes, text.file->platform);
    if (source.wide) {
        NormalizeUnicodeBuffer(units);
    }
    if (std::ssize(units) != GetBlockRange(text, block).Length()) {
        Fail(ErrorCode::BadFile);
    }
    loading.characters = std::move(units);
    loading.loaded = true;
}

std::size_t ReleaseBlocksOnFile(TextRecord& text, OffsetRange keep, std::size_t bytesWanted) {
    std::size_t freed = 0;
    for (int index = 0; index < text.blocks.Count() && freed < bytesWanted; ++index) {
        TextBlock& block = text.blocks.ValueAt(index);
        const OffsetRange range = GetBlockRange(text, index);
        if (block.loaded && block.source && (range.end <= keep.begin || range.begin >= keep.end)) {
            freed += block.characters.size() * sizeof(char16_t);
            std::u16string().swap(block.characters);
            block.loaded = false;
        }
    }
    return freed;
}

} // namespace textengine
