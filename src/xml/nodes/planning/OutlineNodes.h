#pragma once

class PWScript;
class PWSPText;
class PWXML;

/// "Outlines": whether the outline's paragraphs, and the structure lines, show.
class PWXMLOutlinesReader {
public:
    static void Read(PWXML& xml, PWSPText& text);
};

/// Writes "Outlines".
class PWXMLOutlinesWriter {
public:
    static void WriteNode(PWXML& xml, const PWSPText& text);
};

/// "TargetScriptLength": how many pages the writer aims at.
class PWXMLTargetScriptLengthNode {
public:
    static void Read(PWXML& xml, PWScript& script);
    static void Write(PWXML& xml, const PWScript& script);
};
