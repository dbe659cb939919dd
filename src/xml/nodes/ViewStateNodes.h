#pragma once

class PWDocument;
class PWStyledText;
class PWXML;

/// "TextState": a text's zoom, its selection, and whether invisible characters show.
class PWXMLTextStateNode {
public:
    static void Read(PWXML& xml, PWStyledText& text);
    static void Write(PWXML& xml, const PWStyledText& text);
};

/// "WindowState": where the document's window stood.
class PWXMLWindowStateNode {
public:
    static void Read(PWXML& xml, PWDocument& document);
    static void Write(PWXML& xml, const PWDocument& document);
};
