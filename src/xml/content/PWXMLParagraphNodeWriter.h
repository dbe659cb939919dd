#pragma once

#include "core/PWNoncopyable.h"
#include "core/styles/PWParagraphDesc.h"
#include "text/TextTypes.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/StyleRecord.h"
#include "xml/tree/PWXMLNode.h"
#include "xml/values/PWXMLFontAttributes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PWAbstractParagraphRun;
class PWEmbeddedRef;
class PWSPDocument;
class PWStyledText;
class PWXML;

/// Writes a text's paragraphs as children of the current element. The text is only read.
class PWXMLParagraphNodeWriter : pw::noncopyable {
public:
    PWXMLParagraphNodeWriter(PWXML& xml, const PWStyledText& text) : PWXMLParagraphNodeWriter(xml, text, text) {}
    virtual ~PWXMLParagraphNodeWriter() = default;

    /// Without `emptyLast`, a final paragraph mark ends the text rather than opening one more paragraph.
    void WriteParagraphs(bool emptyLast = true);

    [[nodiscard]] PWXML& GetXML() const { return mXML; }
    [[nodiscard]] const PWStyledText& GetText() const { return mText; }
    /// The font attributes that differ from the base, and the tracked changes, on the current element.
    void WriteFormat(const PWFontDesc& format, const PWFontDesc& base = {});

protected:
    /// The page's colours and the change tracker are the host's.
    PWXMLParagraphNodeWriter(PWXML& xml, const PWStyledText& text, const PWStyledText& host);

    /// All ranges are without the paragraph's mark.
    virtual void WriteParagraph(const PWRange& paragraph);
    virtual void WriteEmbed(const PWEmbeddedRef& object, const PWRange& range);

    void WriteRuns(const PWRange& paragraph, const PWFontDesc& base);
    void WriteParagraphUserData(const PWRange& paragraph, const PWAbstractParagraphRun* run);
    void WriteTrackedChanges(const PWFontDesc& format);
    /// Of the mark that ends the paragraph before, while changes are tracked or paused.
    void WriteParagraphMarkChanges(const PWFontDesc& format);
    /// The format of the character at the offset.
    [[nodiscard]] PWFontDesc GetRunFormat(int offset);
    /// The format's attributes on the current element, which has none yet.
    void WriteParagraphAttributes(const PWParagraphDesc& format, std::string_view typeName = {});

private:
    /// Paragraphs in a row often share a format (a title page's blank lines above all), and so their attributes.
    struct WrittenFormat {
        PWParagraphDesc format;
        std::string typeName;
        std::vector<PWXMLNode::Attribute> attributes;
    };

    /// A text's runs come in a few styles over and over, and comparing a style with those converted lately costs less
    /// than converting it again.
    struct RunFormat {
        textengine::StyleRecord style;
        PWFontDesc format;
    };
    static constexpr std::size_t kMostRunFormats = 8;
    /// The paragraphs of a text document and a title page's blank lines share their formats, and their sheets.
    struct ParagraphFormat {
        textengine::ParRecord record;
        int characterSheet;
        PWParagraphDesc format;
    };

    /// The format of a stretch that lies in one run of the text, whose style is given.
    [[nodiscard]] PWFontDesc FormatOfRun(const PWRange& range, const textengine::StyleRecord& style);
    /// The format as the file keeps it, in the name of the run's font rather than the face that it is drawn in.
    [[nodiscard]] PWFontDesc StoredFormatOf(const PWRange& range, const textengine::StyleRecord& style) const;
    [[nodiscard]] PWParagraphDesc GetParagraphFormat(const PWRange& paragraph);
    void WriteBlankLine(int offset);
    void WriteDynamicLabel(const PWEmbeddedRef& object, const PWFontDesc& format);

    PWXML& mXML;
    const PWStyledText& mText;
    /// Null unless the text is a screenplay's, whose tracked changes alone are stored.
    const PWSPDocument* mDocument;
    PWXMLPageColors mColors;
    std::optional<WrittenFormat> mLastFormat;
    std::vector<RunFormat> mRunFormats;
    std::size_t mNextRunFormat = 0;
    std::optional<ParagraphFormat> mLastParagraphFormat;
};
