#pragma once

class PWMultiPageText;
class PWWatermarkSettings;
class PWXML;

/// "HeaderAndFooter". A document without it has an empty header and an empty footer.
void ReadHeaderAndFooter(PWXML& xml, PWMultiPageText& text);
void WriteHeaderAndFooter(PWXML& xml, const PWMultiPageText& text);

void ReadWatermarking(PWXML& xml, PWWatermarkSettings& watermark);
void WriteWatermarking(PWXML& xml, const PWWatermarkSettings& watermark);

/// "TitlePage": a text with a header, a footer and a view state of its own.
class PWXMLTitlePageNode {
public:
    static void Read(PWXML& xml, PWMultiPageText& titlePage);
    static void Write(PWXML& xml, PWMultiPageText& titlePage);
};
