#include "textengine/selection/Keys.h"

#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/characters/Boundaries.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Insert.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"
#include "textengine/selection/SelectionChange.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>

namespace textengine {
namespace {

Offset Caret(const TextRecord& text) {
    return GetSelection(text).begin;
}

void DeleteSelectedRange(TextRecord& text) {
    if (text.selection.pairCount != 0) {
        DeleteSelection(text);
    }
}

void InsertPlainRun(TextRecord& text, std::u16string_view characters) {
    if (!characters.empty() && characters.front() != 0) {
        ++text.changeCount;
        DeleteSelectedRange(text);
        InsertIntoBlock(text, characters, Caret(text));
    }
}

/// What kind of quote the character would be in the style that it is typed in.
CharInfo QuoteInfo(TextRecord& text, std::u16string_view characters, std::size_t index) {
    if (!text.attributes.Has(TextAttribute::SmartQuotes) || !text.hooks.smartQuote) {
        return 0;
    }
    const StyleRecord& style = GetInsertionStyle(text);
    return style.procs.charInfo(text, {style, characters, index, 0}, charinfo::kAnyQuote);
}

void InsertQuote(TextRecord& text, char16_t typed, CharInfo info) {
    const char16_t quote = text.hooks.smartQuote(text, Caret(text), typed, info);
    InsertPlainRun(text, {&quote, 1});
}

/// Deletes the selection, or else the whole character on one side of the caret; never one that is hidden.
void DeleteByKey(TextRecord& text, int direction) {
    if (text.selection.pairCount != 0) {
        DeleteSelection(text);
        return;
    }
    const OffsetRange range = GetKeyDeletionRange(text, Caret(text), direction);
    if (range.IsEmpty()) {
        return;
    }
    ++text.changeCount;
    DeleteRange(text, range);
}

void HandleControlKey(TextRecord& text, char16_t key, Modifiers modifiers, bool redraw) {
    switch (key) {
    case chars::kBackspace:
    case chars::kForwardDelete:
        DeleteByKey(text, key == chars::kBackspace ? -1 : 1);
        break;
    case chars::kLeftArrow:
    case chars::kRightArrow:
        MoveCaretHorizontally(text, key == chars::kLeftArrow ? -1 : 1, modifiers, redraw);
        break;
    default:
        MoveCaretVertically(text, key == chars::kUpArrow ? -1 : 1, modifiers, redraw);
    }
}

/// The point that an arrow moves on from: when it is not extending, the selection's end in its direction.
SelectionPoint StartOfMove(const TextRecord& text, int direction, bool extend) {
    if (extend || text.selection.pairCount == 0) {
        return MovingPoint(text);
    }
    const OffsetRange range = GetSelection(text);
    return {direction < 0 ? range.begin : range.end};
}

/// The nearest line above or below that takes room.
std::optional<Line> NeighbouringLine(TextRecord& text, Line line, int direction) {
    while (direction < 0 ? line.begin > 0 : !line.flags.Has(LineFlag::EndsText)) {
        const Offset before = line.begin;
        line = GetLine(text, direction < 0 ? line.begin - 1 : line.end);
        if (line.begin == before) {
            break;
        }
        if (!line.flags.Has(LineFlag::Hidden)) {
            return line;
        }
    }
    return std::nullopt;
}

} // namespace

bool IsControlKey(char16_t character) {
    return character == chars::kBackspace || character == chars::kForwardDelete ||
           (character >= chars::kLeftArrow && character <= chars::kDownArrow);
}

bool ContainsControlKey(std::u16string_view characters) {
    return std::ranges::any_of(characters, IsControlKey);
}

void InsertKeys(TextRecord& text, std::u16string_view characters, Modifiers modifiers, DrawMode mode) {
    const auto changesBefore = text.changeCount;
    std::size_t pending = 0;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const char16_t character = characters[index];
        const CharInfo quote = QuoteInfo(text, characters, index);
        if (!IsControlKey(character) && quote == 0) {
            continue;
        }
        InsertPlainRun(text, characters.substr(pending, index - pending));
        pending = index + 1;
        if (quote != 0) {
            InsertQuote(text, character, quote);
        } else {
            HandleControlKey(text, character, modifiers, mode != DrawMode::None);
        }
    }
    InsertPlainRun(text, characters.substr(pending));
    if (text.changeCount != changesBefore) {
        Redraw(text, mode);
    }
}

void MoveCaretHorizontally(TextRecord& text, int direction, Modifiers modifiers, bool redraw) {
    const bool extend = modifiers.Has(Modifier::Extend);
    SelectionPoint point{StartOfMove(text, direction, extend).offset + direction,
                         direction < 0 ? PointFlag::MovedBackward : PointFlag::MovedForward};
    SkipHiddenAndClusters(text, point);
    MoveSelectionTo(text, point, extend, redraw);
}

void MoveCaretVertically(TextRecord& text, int direction, Modifiers modifiers, bool redraw) {
    const bool extend = modifiers.Has(Modifier::Extend);
    SelectionPoint point = StartOfMove(text, direction, extend);
    const auto [line, position] = LocateOffsetInLine(text, point);
    // Counted from the area's edge, so that it holds in the next column too.
    const double across = text.selection.rememberedPosition.value_or(position - GetAreaRect(text, line.area).left);

    if (const std::optional<Line> target = NeighbouringLine(text, line, direction)) {
        point = PointInLine(text, *target, GetAreaRect(text, target->area).left + across);
        SkipHiddenAndClusters(text, point);
    } else if (extend) {
        point = direction < 0 ? LineStartPoint(line) : LineEndPoint(line);
    }
    MoveSelectionTo(text, point, extend, redraw);
    text.selection.rememberedPosition = across;
}

char16_t SmartQuoteHook(TextRecord& text, Offset offset, char16_t typed, CharInfo info) {
    if ((info & charinfo::kStraightQuote) == 0) {
        return typed;
    }
    const SpecialCharacters& special = text.globals.characters;
    // A mark or joiner goes with the character that it follows, and that character decides.
    Offset before = offset;
    while (before > 0 && GetCharInfo(text, before - 1, charinfo::kContinuation) != 0) {
        --before;
    }
    const bool opening = before == 0 || GetCharInfo(text, before - 1, charinfo::kBlank) != 0;
    if ((info & charinfo::kSingleQuote) != 0) {
        return opening ? special.leftSingleQuote : special.rightSingleQuote;
    }
    return opening ? special.leftDoubleQuote : special.rightDoubleQuote;
}

} // namespace textengine
