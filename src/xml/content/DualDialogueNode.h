#pragma once

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/revisions/PWDeletionMgr.h"
#include "text/styled/PWSpellCheckDocData.h"
#include "xml/content/PWXMLSPEmbeddedRefNode.h"

class PWEmbeddedRef;

/// "DualDialogue" holds the paragraphs of both columns, the left one's first; the right one starts at the second cue.
/// Its deletion marks and its ignored spellings count through the columns as if they were unfolded.
class PWXMLDualDialogueReader : public PWXMLSPEmbeddedRefNodeReader {
public:
    using PWXMLSPEmbeddedRefNodeReader::PWXMLSPEmbeddedRefNodeReader;

protected:
    void ReadParagraphs(PWXMLSPParagraphNodeReader& reader) override;
    /// Makes sure of two paragraphs at least.
    void FinishText(PWStyledText& text) override;
    void ReadExtras(const PWStyledText& text) override;
    void BuildEmbeddedObject(PWStyledText& text) override;

private:
    PWDeletionMgr mDeletions;
    PWSpellCheckDocData mSpelling;
};

/// Writes a "DualDialogue", from the block as the script's text has read it to look into.
class PWXMLDualDialogueWriter : public PWXMLSPEmbeddedRefNodeWriter {
public:
    PWXMLDualDialogueWriter(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object);

    void WriteNode();

private:
    std::shared_ptr<const PWEmbeddedDualDialogue> mBlock;
};
