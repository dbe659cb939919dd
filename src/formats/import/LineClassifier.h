#pragma once

#include "formats/import/ImportHabits.h"

#include <array>
#include <functional>

/// The dual dialogue that is being gathered, in layout mode.
struct DualColumns {
    int leftIndent = 0;
    /// -1 until a line has shown it.
    int rightIndent = -1;
    std::vector<ImportLine> left;
    std::vector<ImportLine> right;
};

/// Decides which element a line is, from the line itself, its two neighbours and the text's habits.
/// On the way it may join the line to the one before, or find all three their columns in dual dialogue.
class LineClassifier {
public:
    struct Verdict {
        ElementType element;
        /// Sure enough to learn from.
        bool isFirm = false;
    };
    struct Context {
        ImportMode mode;
        std::function<bool(std::string_view cue)> isKnownCharacter;
        ImportHabits habits{};
        DualColumns dual{};
    };

    LineClassifier(Context& context, ImportLine& previous, ImportLine& line, ImportLine& next);

    [[nodiscard]] Verdict ClassifyLine();
    /// For a line that has its element: whether it opens a paragraph. The last lines of a text have no next to go by.
    [[nodiscard]] bool OpensParagraph(bool isNearEnd) const;

private:
    using Guess = std::optional<Verdict>;

    Verdict ClassifyAfterCue();
    Guess ClassifyInColumns();
    [[nodiscard]] std::array<int, 3> GetLeftColumnMargins() const;

    Verdict ClassifyCapitals();
    Guess ClassifyByKeywords();
    Guess ClassifyAsHeading();
    [[nodiscard]] Guess ClassifyAsAct() const;
    Guess ClassifyAsCue();
    Guess ClassifyShortCapitals();

    Verdict ClassifyMixedCase();
    [[nodiscard]] bool ContinuesLeftColumn() const;
    Verdict ClassifyAfterDialogue();
    Verdict ClassifyAfterAction();

    [[nodiscard]] bool StartsParagraph() const;
    [[nodiscard]] bool StartsActionOnPage() const;
    [[nodiscard]] bool IsWrappedAtMargin() const;
    [[nodiscard]] bool IsIndentedRunOn() const;
    /// The line stands at the margin of the action, left of where the text's speeches stand: on a page, or in plain
    /// text whose speeches are indented.
    [[nodiscard]] bool StandsLeftOfSpeeches() const;
    [[nodiscard]] bool IsTooLongForDialogue(int length) const;
    [[nodiscard]] bool IsKnownCharacter(const ImportLine& line) const;
    Verdict InColumn(ImportLine::Column column, ElementType element);
    /// Makes the line a continuation if the condition holds in layout mode.
    Verdict JoinIf(bool condition, ElementType element);

    Context& mContext;
    const ImportHabits& mHabits;
    DualColumns& mDual;
    const bool mIsLayout;
    ImportLine& mPrevious;
    ImportLine& mLine;
    ImportLine& mNext;
};
