#pragma once

class PWEmbeddedRef;
class PWXMLSPParagraphNodeReader;
class PWXMLSPParagraphNodeWriter;

/// "OmittedScene" holds the hidden paragraphs. It is written inside its heading, and may also be read right after it.
void ReadOmittedScene(PWXMLSPParagraphNodeReader& host);
void WriteOmittedScene(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object);
