#pragma once

#include "core/PWNoncopyable.h"
#include "xml/tree/PWXMLNodeAccess.h"

#include <string_view>

class PWSPParagraphDataMgr;
class PWStyledText;
class PWXMLSPParagraphNodeReader;
class PWXMLSPParagraphNodeWriter;

/// Reads an element that stands for an object in a script's text, with the object's own text stored as the
/// element's paragraphs. An element without paragraphs stands for nothing, and adds nothing.
class PWXMLSPEmbeddedRefNodeReader : pw::noncopyable {
public:
    explicit PWXMLSPEmbeddedRefNodeReader(PWXMLSPParagraphNodeReader& host) : mHost(host) {}
    virtual ~PWXMLSPEmbeddedRefNodeReader() = default;

    /// Reads the current element, and appends the object to the host's text.
    void Read();

protected:
    [[nodiscard]] PWXMLSPParagraphNodeReader& GetHost() const { return mHost; }

    /// Reads the paragraphs into the object's text, which is empty and of the script's kind.
    virtual void ReadParagraphs(PWXMLSPParagraphNodeReader& reader);
    /// Once all paragraphs are in.
    virtual void FinishText(PWStyledText& /*text*/) {}
    /// What the element holds beside its paragraphs, with the tree on the element.
    virtual void ReadExtras(const PWStyledText& /*text*/) {}
    /// Makes the object of the text and appends it to the host's text.
    virtual void BuildEmbeddedObject(PWStyledText& text) = 0;

private:
    PWXMLSPParagraphNodeReader& mHost;
};

/// Writes an object of a script's text as an element of its own, which exists for the life of the writer.
class PWXMLSPEmbeddedRefNodeWriter : pw::noncopyable {
public:
    PWXMLSPEmbeddedRefNodeWriter(const PWXMLSPParagraphNodeWriter& host, std::string_view name);

protected:
    [[nodiscard]] const PWXMLSPParagraphNodeWriter& GetHost() const { return mHost; }

    /// One of the object's texts, whose paragraphs' data are in `runs`, as paragraphs of the element. Without
    /// `emptyLast`, a final paragraph mark ends the text rather than opening one more paragraph.
    void WriteEmbeddedText(const PWStyledText& text, const PWSPParagraphDataMgr& runs, bool emptyLast = true) const;

private:
    const PWXMLSPParagraphNodeWriter& mHost;
    PWXMLNewNode mNode;
};
