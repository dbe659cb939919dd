#pragma once

class PWMultiPageText;
class PWSPText;
class PWXML;

/// "PageLayout": the paper, the margins, the leading and the colours. What is missing takes its default.
class PWXMLPageLayoutNode {
public:
    static void ReadPageLayout(PWXML& xml, PWMultiPageText& text);
    static void WritePageLayout(PWXML& xml, const PWMultiPageText& text);
};

/// A script's also says whether pages break at sentences, and which element serves for cast lists.
class PWXMLSPPageLayoutNode {
public:
    static void ReadPageLayout(PWXML& xml, PWSPText& text);
    static void WritePageLayout(PWXML& xml, const PWSPText& text);
};
