#pragma once

#include "xml/content/PWXMLParagraphNodeWriter.h"

class PWElement;
class PWParagraphDesc;
class PWScript;
class PWSPParagraphDataMgr;
class PWSPParagraphRun;

/// Writes paragraphs that have a script's elements: those of the script's own text, or of an object in it.
/// Only what differs from a paragraph's element is stored.
class PWXMLSPParagraphNodeWriter : public PWXMLParagraphNodeWriter {
public:
    PWXMLSPParagraphNodeWriter(PWXML& xml, PWScript& script);
    /// For an object's text, whose paragraphs' data are in `runs`. Its right indents are measured on the script's page,
    /// wherever the text itself is laid out, and the text is left as it is.
    PWXMLSPParagraphNodeWriter(const PWXMLSPParagraphNodeWriter& host, const PWStyledText& text,
                               const PWSPParagraphDataMgr& runs);

    [[nodiscard]] PWScript& GetScript() const { return mScript; }
    [[nodiscard]] bool IsScriptsOwnText() const;

protected:
    void WriteParagraph(const PWRange& paragraph) override;
    void WriteEmbed(const PWEmbeddedRef& object, const PWRange& range) override;

private:
    [[nodiscard]] const PWElement& GetElement(int offset) const;
    /// What the text holds for the element's font.
    [[nodiscard]] PWFontDesc GetElementFontAsHeld(const PWElement& element) const;
    [[nodiscard]] bool HasOwnFormat(const PWParagraphDesc& format, const PWElement& element) const;
    void WriteAttributes(const PWRange& paragraph, const PWElement& element, const PWSPParagraphRun* run);
    void WriteParagraphData(const PWSPParagraphRun& run);
    /// The paragraph's format, its right indent measured on the script's page.
    [[nodiscard]] PWParagraphDesc GetFormatOnPage(const PWRange& paragraph) const;

    PWScript& mScript;
    const PWSPParagraphDataMgr& mRuns;
    /// The width of the script's page, which a right indent counts back from.
    int mPageWidth;
};
