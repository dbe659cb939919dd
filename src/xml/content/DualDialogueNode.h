#pragma once

class PWEmbeddedRef;
class PWXMLSPParagraphNodeReader;
class PWXMLSPParagraphNodeWriter;

/// "DualDialogue" holds the paragraphs of both columns, the left one's first; the right one starts at the second cue.
/// Its deletion marks and its ignored spellings count through the columns as if they were unfolded.
class PWXMLDualDialogueReader {
public:
    static void Read(PWXMLSPParagraphNodeReader& host);
};

/// Writes a "DualDialogue".
class PWXMLDualDialogueWriter {
public:
    static void WriteNode(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object);
};
