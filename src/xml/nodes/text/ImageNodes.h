#pragma once

#include "core/values/PWUUID.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "xml/nodes/PWXMLAsyncNode.h"

#include <set>

class PWMultiPageText;
class PWScriptNoteMgr;
class PWStyledText;
class PWXML;

/// "Picture": where an image stands in a paragraph, and how large. The reader takes the current element.
class PWXMLPictureReader {
public:
    [[nodiscard]] static PWEmbeddedImage Read(const PWXML& xml);
    /// Once the images have been read: a picture that was stored without a size of its own takes its image's,
    /// scaled down to the room at its place, and keeps it. So do those in the texts that the text's objects hold
    /// (dual-dialogue columns, omitted scenes), in a script's alternate lines and note bodies, and in the header and
    /// the footer of a text with pages.
    static void SizeFromImages(PWStyledText& text);

private:
    // Each says whether a picture changed. Texts without pages of their own take the page height given; 0 is none.
    static bool SizeAllPictures(PWStyledText& text, int pageHeight);
    static bool SizeOwnPictures(PWStyledText& text, int pageHeight);
    static bool SizeInDualDialogue(PWStyledText& text, int offset, int pageHeight);
    static bool SizeInOmittedScene(PWStyledText& text, int offset, int pageHeight);
    static void SizeInHeaderAndFooter(PWMultiPageText& pages, int pageHeight);
    static void SizeInNoteBodies(const PWScriptNoteMgr& notes, int pageHeight);
};

/// Writes a "Picture".
class PWXMLPictureWriter {
public:
    static void WriteNode(PWXML& xml, const PWEmbeddedImage& picture);
};

/// "Images": the bytes of every image that a picture of the document's tree shows, once. It is made after all the
/// pictures have been written or read, and passes over images that have no bytes.
class PWXMLImagesNode : public PWXMLAsyncNode<PWXMLImagesNode> {
public:
    explicit PWXMLImagesNode(PWXML& xml);
    /// Writes the images of another node into another tree.
    PWXMLImagesNode(PWXML& xml, const PWXMLImagesNode& source);

    [[nodiscard]] std::string_view GetNodeName() const override { return "Images"; }
    void WriteChildren() override;
    void ReadNode() override;

private:
    std::set<PWUUID> mPictureIds;
};
