#pragma once

class PWEmbeddedRef;
class PWXMLSPParagraphNodeReader;
class PWXMLSPParagraphNodeWriter;

/// "OmittedScene" holds the hidden paragraphs. It is written inside its heading, and may also be read right after it.
class PWXMLOmittedSceneReader {
public:
    static void Read(PWXMLSPParagraphNodeReader& host);
};

/// Writes an "OmittedScene".
class PWXMLOmittedSceneWriter {
public:
    static void Write(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object);
};
