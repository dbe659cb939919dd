#pragma once

#include "script/pagination/PWPageBreakWindow.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a screenplay's pages may break. Nothing here knows of a text or of the layout.

/// Where a rule wants the next page to start.
struct PWRuleBreak {
    int offset = 0;
    /// The place is only a line's start, and the end of a sentence before it would be better.
    bool trySentence = false;

    bool operator==(const PWRuleBreak&) const = default;
};

/// The first rule that the break offends against: no heading, cue or parenthetical at the foot of a page, no single
/// line of action or speech on either side, and no transition at the top. Nothing when the break is sound.
[[nodiscard]] std::optional<PWRuleBreak> PWSPFindRuleBreak(const PWPageBreakWindow& window);

/// Whether the last printable character up to the index ends a sentence. The full stop of "Dr." does not.
[[nodiscard]] bool PWSPIsSentenceEnd(std::u16string_view paragraph, int index);
/// Where the sentence starts that a break before the index would cut, or the index when it cuts none.
[[nodiscard]] int PWSPSentenceBreak(std::u16string_view paragraph, int index);

/// Gives the characters between two offsets.
using PWTextReader = std::function<std::u16string(int start, int end)>;

/// Moves a break back until it offends against no rule. `lines` are the page's and the few that follow, of which
/// `fitting` have room on the page. With a reader, paragraphs break between sentences where they can.
/// When the rules could only be met by emptying the page, the break stays where it is.
[[nodiscard]] int PWSPApplyBreakRules(const std::vector<PWBreakLine>& lines, int fitting, const PWTextReader& read);
