#pragma once

#include "xml/content/PWXMLParagraphNodeReader.h"

#include <memory>

class PWElement;
class PWScript;
class PWSPParagraphRun;

/// Reads paragraphs that have a script's elements: into the script's own text, or into that of an object in it.
class PWXMLSPParagraphNodeReader : public PWXMLParagraphNodeReader {
public:
    /// The script's elements and its page have to be in place.
    PWXMLSPParagraphNodeReader(PWXML& xml, PWScript& script);
    /// For the paragraphs of an object, in a text from `CreateEmbeddedText`.
    PWXMLSPParagraphNodeReader(const PWXMLSPParagraphNodeReader& host, PWStyledText& text);
    ~PWXMLSPParagraphNodeReader() override;

    [[nodiscard]] PWScript& GetScript() const { return mScript; }
    /// The latest paragraph's data, made when it has none.
    [[nodiscard]] PWSPParagraphRun& GetParagraphRun();
    /// For paragraphs of no known type; at first, Action.
    void SetDefaultElement(const PWElement* element) { mDefaultElement = element; }
    /// An empty text with the script's style sheets and page, a `PWSPParagraphDataMgr` and the change tracker.
    [[nodiscard]] std::shared_ptr<PWStyledText> CreateEmbeddedText() const;

protected:
    bool ReadElement() override;
    void BeginParagraph() override;
    void CompleteParagraph() override;

private:
    [[nodiscard]] const PWElement* FindElement(const std::string& type) const;
    void ReadParagraphData();

    struct BlankText;

    PWScript& mScript;
    const PWElement* mDefaultElement;
    /// Shared with the readers of the objects in the script.
    std::shared_ptr<BlankText> mBlankText;
};
