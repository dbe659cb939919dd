#pragma once

#include "core/color/PWColor.h"
#include "text/TextTypes.h"
#include "script/boards/PWListItemStream.h"

class PWElement;
class PWSPText;
class PWStyledText;

/// Reads a pasted card straight into a text instead of making a list item of it: its title and its body become
/// plain paragraphs at the selection, each ended with a paragraph mark. The other fields are passed over.
class PWListItemToText : public PWListItemStream {
public:
    explicit PWListItemToText(PWStyledText& target) : mTarget(target) {}

    [[nodiscard]] FieldReaders GetFieldReaders() override;

    /// A paragraph mark put into a paragraph leaves both halves with its identifier; this gives the paragraph at the
    /// offset one of its own, so that no two paragraphs share one and a format given to one stays with it.
    static void GiveOwnIdentifier(PWStyledText& text, int offset);

protected:
    [[nodiscard]] PWStyledText& GetTarget() const { return mTarget; }
    /// Replaces the selection, puts a paragraph mark after it and the caret after that. Returns what went in.
    PWRange InsertParagraph(std::string_view text);

private:
    PWStyledText& mTarget;
};

/// The same into a script: the title becomes a paragraph of the card's element, or of the outline heading, in the
/// card's colour, and the body follows as paragraphs of "Summary". Every card after the first starts a paragraph
/// of its own, and so does the first when the caret's paragraph holds other text.
class PWListItemToSPText : public PWListItemToText {
public:
    PWListItemToSPText(PWSPText& target, bool continues);

    [[nodiscard]] FieldReaders GetFieldReaders() override;

private:
    void ReadIdentifier(PWIStream& stream);
    void ReadTitle(PWIStream& stream);
    void ReadBody(PWIStream& stream);
    [[nodiscard]] const PWElement* GetTitleElement() const;
    [[nodiscard]] const PWElement* GetBodyElement() const;

    PWSPText& mScriptText;
    PWUUID mIdentifier;
    bool mContinues;
    std::int32_t mElementNumber = 0;
    PWColor mColor = kNoColor;

    /// What a card without a colour carries.
    static constexpr PWColor kNoColor{PWColor::kMaxChannel + 1, PWColor::kMaxChannel + 1, PWColor::kMaxChannel + 1,
                                      0.0};
};
