#pragma once

#include "script/notes/PWScriptNote.h"

#include <string>

/// A note that travels with a piece of a script: on the clipboard, in a column of dual dialogue, in an omitted scene.
struct PWSPScrapNoteScrapItem : PWNameObject {
    PWSPScrapNoteScrapItem();
    /// With the note's own dates and writer.
    PWSPScrapNoteScrapItem(const PWScriptNote& source, int startInParagraph, int anchorOffset, int anchorLength);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    /// How far into its paragraph the piece began.
    int startInParagraph = -1;
    /// From the start of the piece.
    int anchorOffset = -1;
    int anchorLength = -1;
    PWScriptNote note;
    std::string createdText;
    std::string modifiedText;
    PWWriter writer;
};
