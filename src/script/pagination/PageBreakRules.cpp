#include "script/pagination/PageBreakRules.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>
#include <array>

namespace {

using enum ElementType;
using Window = PWPageBreakWindow;
using Verdict = std::optional<PWRuleBreak>;

constexpr int kLast = Window::kLastBefore;
constexpr int kNext = Window::kFirstAfter;
/// Each move can bring another rule into play; a break that has not settled by then never will.
constexpr int kMostMoves = 16;

constexpr std::u16string_view kSentenceMarks = u".?!;";
constexpr auto kAbbreviations =
    std::to_array<std::u16string_view>({u"DR", u"MR", u"MS", u"MRS", u"ST", u"AVE", u"BLVD"});

PWRuleBreak BeforeParagraph(const Window& window, int line) {
    return {window[line].paragraphStart};
}

PWRuleBreak BeforeLine(const Window& window, int line) {
    return {.offset = window[line].offset, .trySentence = true};
}

/// A heading right above the cue goes along.
PWRuleBreak BeforeCue(const Window& window, int cue) {
    return BeforeParagraph(window, window[cue - 1].type == SceneHeading ? cue - 1 : cue);
}

PWRuleBreak BeforeAction(const Window& window, int line) {
    return window[line - 1].type == SceneHeading ? BeforeParagraph(window, line - 1) : BeforeLine(window, line);
}

/// The nearest line that passes the test, among the `count` from `from` upward.
template <typename Test>
std::optional<int> FindAbove(const Window& window, int from, int count, Test test) {
    for (int line = from; line > from - count; --line) {
        if (test(window[line]))
            return line;
    }
    return std::nullopt;
}

bool IsCue(const PWBreakLine& line) {
    return line.type == Character;
}

bool StartsAction(const PWBreakLine& line) {
    return line.type == Action && line.StartsParagraph();
}

Verdict KeepHeadingWithScene(const Window& window) {
    const bool sceneIsEmpty = window[kNext].StartsParagraph() && window[kNext].type == SceneHeading;
    if (window[kLast].type != SceneHeading || sceneIsEmpty)
        return std::nullopt;
    return BeforeParagraph(window, kLast);
}

Verdict KeepActionLinesTogether(const Window& window) {
    if (window[kNext].StartsParagraph())
        return std::nullopt;
    if (StartsAction(window[kLast]))
        return BeforeAction(window, kLast);
    if (window[kNext].type != Action || !window[kNext + 1].StartsParagraph())
        return std::nullopt;
    return StartsAction(window[kLast - 1]) ? BeforeAction(window, kLast - 1) : BeforeLine(window, kLast);
}

Verdict KeepCueWithSpeech(const Window& window) {
    const bool hasNoSpeech = window[kNext].StartsParagraph() && !window[kNext].IsSpeech();
    if (!IsCue(window[kLast]) || hasNoSpeech)
        return std::nullopt;
    return BeforeCue(window, kLast);
}

Verdict KeepSpeechLinesTogether(const Window& window) {
    if (!window[kNext].IsSpeech())
        return std::nullopt;
    if (!window[kNext + 1].IsSpeech()) {
        const std::optional<int> cue = FindAbove(window, kLast, 3, IsCue);
        return cue ? BeforeCue(window, *cue) : BeforeLine(window, kLast);
    }
    if (IsCue(window[kLast - 1]) && window[kLast].IsSpeech())
        return BeforeCue(window, kLast - 1);
    return std::nullopt;
}

/// A cue or a heading that this leaves at the foot of the page follows in the next move.
Verdict KeepParentheticalWithSpeech(const Window& window) {
    if (window[kLast].type != Parenthetical)
        return std::nullopt;
    const std::optional<int> above =
        FindAbove(window, kLast, kLast + 1, [](const PWBreakLine& line) { return line.type != Parenthetical; });
    return above && IsCue(window[*above]) ? BeforeCue(window, *above) : BeforeParagraph(window, kLast);
}

Verdict KeepTransitionWithScene(const Window& window) {
    if (window[kNext].type != Transition)
        return std::nullopt;
    if (window[kLast].type == Action) {
        const std::optional<int> start = FindAbove(window, kLast, 3, StartsAction);
        return start ? BeforeAction(window, *start) : BeforeLine(window, kLast - 1);
    }
    if (window[kLast].IsSpeech()) {
        const std::optional<int> cue = FindAbove(window, kLast - 1, 3, IsCue);
        return cue ? BeforeCue(window, *cue) : BeforeLine(window, kLast - 1);
    }
    return BeforeLine(window, kLast);
}

constexpr std::array kRules{KeepHeadingWithScene,    KeepActionLinesTogether,     KeepCueWithSpeech,
                            KeepSpeechLinesTogether, KeepParentheticalWithSpeech, KeepTransitionWithScene};

bool IsBlank(char16_t unit) {
    return unit <= u' ';
}

bool EndsWithAbbreviation(std::u16string_view text) {
    return std::ranges::any_of(kAbbreviations, [&](std::u16string_view word) {
        if (text.size() < word.size())
            return false;
        const std::size_t start = text.size() - word.size();
        return PWStringUtils::EqualsNoCase(text.substr(start), word) && (start == 0 || IsBlank(text[start - 1]));
    });
}

/// A break on its way up a page.
class MovingBreak {
public:
    MovingBreak(std::vector<PWBreakLine> lines, int fitting, PWTextReader read)
        : mLines(std::move(lines)), mNext(fitting), mRead(std::move(read)) {}

    /// Nothing when the page cannot be broken soundly.
    std::optional<int> Settle() {
        for (int move = 0; move < kMostMoves; ++move) {
            const int present = mLines[mNext].offset;
            const Verdict verdict = PWSPFindRuleBreak(Window(mLines, mNext));
            const PWRuleBreak wanted = verdict.value_or(PWRuleBreak{.offset = present, .trySentence = true});
            if (!IsOnPage(wanted.offset))
                return std::nullopt;
            MoveTo(wanted.offset);
            if (wanted.trySentence)
                MoveToSentence();
            if (mLines[mNext].offset == present)
                return present;
        }
        return std::nullopt;
    }

private:
    [[nodiscard]] bool IsOnPage(int offset) const { return offset > mLines.front().offset; }

    /// An offset inside a line cuts the line in two.
    void MoveTo(int offset) {
        while (mLines[mNext].offset > offset)
            --mNext;
        if (PWBreakLine rest = mLines[mNext]; rest.offset < offset) {
            rest.offset = offset;
            mLines.insert(mLines.begin() + ++mNext, rest);
        }
    }

    void MoveToSentence() {
        const PWBreakLine line = mLines[mNext];
        if (!mRead || line.StartsParagraph() || (line.type != Action && !line.IsSpeech()))
            return;
        int target = line.paragraphStart;
        if (line.type != Parenthetical) {
            const int from = std::max(line.paragraphStart, mLines.front().offset);
            target = from + PWSPSentenceBreak(mRead(from, line.offset + 1), line.offset - from);
        }
        if (IsOnPage(target))
            MoveTo(target);
    }

    std::vector<PWBreakLine> mLines;
    int mNext;
    PWTextReader mRead;
};

} // namespace

std::optional<PWRuleBreak> PWSPFindRuleBreak(const PWPageBreakWindow& window) {
    for (const auto rule : kRules) {
        if (const Verdict verdict = rule(window))
            return verdict;
    }
    return std::nullopt;
}

bool PWSPIsSentenceEnd(std::u16string_view paragraph, int index) {
    while (index >= 0 && IsBlank(paragraph[index]))
        --index;
    if (index < 0 || kSentenceMarks.find(paragraph[index]) == std::u16string_view::npos)
        return false;
    const bool blankFollows = index + 1 < std::ssize(paragraph) && IsBlank(paragraph[index + 1]);
    return blankFollows && !EndsWithAbbreviation(paragraph.substr(0, index));
}

int PWSPSentenceBreak(std::u16string_view paragraph, int index) {
    int start = index;
    for (int before = index - 1; before >= 0; --before) {
        if (IsBlank(paragraph[before]))
            continue;
        if (PWSPIsSentenceEnd(paragraph, before))
            return start;
        start = before;
    }
    return 0;
}

int PWSPApplyBreakRules(const std::vector<PWBreakLine>& lines, int fitting, const PWTextReader& read) {
    std::optional<int> settled = MovingBreak(lines, fitting, read).Settle();
    if (!settled && read)
        settled = MovingBreak(lines, fitting, nullptr).Settle();
    return settled.value_or(lines[fitting].offset);
}
