#pragma once

#include "formats/import/ImportLine.h"

#include <map>

/// How one particular text lays its elements out: surveyed first, then learnt from the lines that leave no doubt.
/// What is learnt is unknown until `FinishLearning`.
class ImportHabits {
public:
    enum class LengthClass { Unknown, Average, Short, TooLong };

    void Survey(const SourceLine& line);
    void Learn(const ImportLine& line, const ImportLine& previous, bool isFirm);
    void FinishLearning();

    [[nodiscard]] ElementType ElementForIndent(int indent) const;
    [[nodiscard]] std::optional<int> IndentForElement(ElementType element) const;
    /// The indent at which most of the element's lines that leave no doubt stand.
    [[nodiscard]] std::optional<int> UsualIndentForElement(ElementType element) const;
    /// The indent at which most of the Action lines that leave no doubt stand: the left margin of the text's body.
    [[nodiscard]] std::optional<int> GetActionMargin() const;
    [[nodiscard]] LengthClass ClassifyLength(int length, ElementType element) const;
    /// Whether the element's paragraphs are broken into lines.
    [[nodiscard]] bool HasShortLines(ElementType element) const;
    [[nodiscard]] bool IsDoubleSpaced() const;
    [[nodiscard]] bool HasCapitalAction() const { return mLearned && mCapitalActionLead > 0; }
    /// Action in capitals and spaced-out dialogue are the marks of a script for several cameras, which has acts.
    [[nodiscard]] bool HasActs() const { return HasCapitalAction() && mSpacedDialogueLead > 0; }

private:
    struct Indent {
        int indent;
        ElementType element;
        bool operator==(const Indent&) const = default;
    };
    struct Lengths {
        int count = 0;
        std::int64_t total = 0;
        int maximum = 0;
    };

    int mLineCount = 0;
    int mBlankCount = 0;
    std::size_t mLongestLine = 0;

    bool mLearned = false;
    /// In order of first appearance.
    std::vector<Indent> mIndents;
    /// How many lines stand at each of the indents.
    std::map<std::pair<ElementType, int>, int> mIndentCounts;
    std::map<ElementType, Lengths> mLengths;
    /// How many Action lines stand at each indent.
    std::map<int, int> mActionIndentCounts;
    /// By how many lines the one kind outnumbers the other.
    int mCapitalActionLead = 0;
    int mSpacedDialogueLead = 0;
};
