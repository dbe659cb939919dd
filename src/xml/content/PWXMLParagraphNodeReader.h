#pragma once

#include "text/TextTypes.h"
#include "text/styled/PWTextBuilder.h"

#include <optional>

class PWAbstractParagraphRun;
class PWSPDocument;
class PWXML;

/// Appends stored paragraphs to a text, in bulk. The text is only fit for use again once the reader is gone.
///
/// An unknown element is passed over, but what it holds is still read.
class PWXMLParagraphNodeReader : pw::noncopyable {
public:
    PWXMLParagraphNodeReader(PWXML& xml, PWStyledText& text);
    virtual ~PWXMLParagraphNodeReader() = default;

    /// Reads the children of the current element.
    void ReadChildren();
    /// Reads the current element as a paragraph.
    void ReadParagraph();

    // ---- For the readers of what stands in a paragraph

    [[nodiscard]] PWXML& GetXML() const { return mXML; }
    [[nodiscard]] PWStyledText& GetText() const { return mText; }
    /// The latest paragraph, as far as it has been read, with all of it put into the text.
    [[nodiscard]] PWRange GetParagraph();
    /// Where the latest paragraph starts, which is known before its characters are in the text.
    [[nodiscard]] int GetParagraphStart() const;
    /// The font attributes and the tracked changes of the current element.
    [[nodiscard]] PWFontDesc ReadFormat() const;
    /// Returns the object's record in the text.
    textengine::EmbedRef AppendEmbed(const PWEmbeddedRef& object, const PWFontDesc& format = {});

protected:
    /// False when the current element is none that this reader knows.
    virtual bool ReadElement();
    /// Starts the paragraph that the current element stands for, and ends it once its children are read.
    virtual void BeginParagraph();
    virtual void CompleteParagraph();

    /// `markChanges` are the tracked changes of the mark that ends the paragraph before.
    void AppendParagraph(const PWParagraphDesc& format, std::span<const PWTabStop> tabs, const PWFontDesc& markChanges);
    [[nodiscard]] PWFontDesc ReadTrackedChanges(PWFontDesc format = {}) const;
    /// Those of the mark that ends the paragraph before, from the current paragraph's attributes.
    [[nodiscard]] PWFontDesc ReadParagraphMarkChanges() const;
    [[nodiscard]] bool HasBegun() const { return mParagraphStart.has_value(); }
    /// The latest paragraph's data, made when it has none.
    [[nodiscard]] PWAbstractParagraphRun& GetOrCreateParagraphRun();

private:
    void ReadRun();
    void IdentifyOpenedParagraphs(int start);
    void ReadDynamicLabel();
    void JoinTrackedEdit(PWFontDesc& format) const;

    PWXML& mXML;
    PWStyledText& mText;
    /// Null unless the text is a screenplay's, whose tracked changes alone are stored.
    const PWSPDocument* mDocument;
    PWTextBuilder mBuilder;
    std::optional<int> mParagraphStart;
    /// The format of the latest run, which its paragraph's mark takes too.
    PWFontDesc mRunFormat;
};
