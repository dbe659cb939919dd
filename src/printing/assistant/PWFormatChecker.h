#pragma once

#include "script/elements/ElementType.h"
#include "text/TextTypes.h"

#include <array>
#include <string>
#include <vector>

class PWSPText;

/// What a paragraph can do wrong.
enum class FormatRule { EmptyParagraph, LeadingSpace, CharacterWithoutDialogue, SameCharacterTwice, DialogueWithoutCharacter };

/// In the order in which they are tried.
inline constexpr std::array kFormatRules = {FormatRule::EmptyParagraph, FormatRule::LeadingSpace,
                                            FormatRule::CharacterWithoutDialogue, FormatRule::SameCharacterTwice,
                                            FormatRule::DialogueWithoutCharacter};

/// A script's paragraphs as they were when this was made, and the rules that they break.
/// The speeches of dual dialogue count as paragraphs, so that folding a block or opening it changes no index.
class PWFormatChecker {
public:
    struct Paragraph {
        /// With its mark; in folded dual dialogue, the range of the whole block.
        PWRange range;
        std::string text;
        ElementType elementClass;
        /// The outline, and elements of the writer's own, are held to no rule.
        bool exempt = false;
        bool folded = false;
    };

    explicit PWFormatChecker(PWSPText& text);

    [[nodiscard]] int GetCount() const { return static_cast<int>(mParagraphs.size()); }
    [[nodiscard]] const Paragraph& Get(int index) const { return mParagraphs.at(index); }
    /// The last paragraph that starts at or before the offset, or -1.
    [[nodiscard]] int FindParagraphAt(int offset) const;
    [[nodiscard]] bool Breaks(int index, FormatRule rule) const;

private:
    [[nodiscard]] bool Is(int index, ElementType elementClass) const;
    [[nodiscard]] bool RepeatsSpeaker(int cue) const;

    std::vector<Paragraph> mParagraphs;
};
