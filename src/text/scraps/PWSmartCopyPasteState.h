#pragma once

#include "core/streams/PWStreamObject.h"

class PWRangeSpec;
class PWStyledText;

/// How a copied range lay among the words, sentences and paragraphs of its text, so that a paste can fit it in.
struct PWSmartCopyPasteState : PWStreamObject {
    PWSmartCopyPasteState() = default;
    PWSmartCopyPasteState(const PWStyledText& text, const PWRangeSpec& range);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    bool startsAtParagraphStart = false;
    bool endsAtParagraphEnd = false;
    bool separatorBefore = false; ///< White space, punctuation or the start of the text.
    bool separatorAfter = false;
    bool wholeSentence = false;
    bool startsWithParagraphMark = false;
    bool endsWithParagraphMark = false;
    bool handlesParagraphMarks = true;
    bool partOfText = false;
};
