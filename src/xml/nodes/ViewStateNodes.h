#pragma once

class PWDocument;
class PWStyledText;
class PWXML;

/// "TextState": a text's zoom, its selection, and whether invisible characters show.
void ReadTextState(PWXML& xml, PWStyledText& text);
void WriteTextState(PWXML& xml, const PWStyledText& text);

/// "WindowState": where the document's window stood.
void ReadWindowState(PWXML& xml, PWDocument& document);
void WriteWindowState(PWXML& xml, const PWDocument& document);
