#pragma once

#include "text/embeds/PWEmbeddedImage.h"

class PWXML;

/// "Picture": where an image stands in a paragraph, and how large. The reader takes the current element.
class PWXMLPictureReader {
public:
    [[nodiscard]] static PWEmbeddedImage Read(const PWXML& xml);
};

/// Writes a "Picture".
class PWXMLPictureWriter {
public:
    static void WriteNode(PWXML& xml, const PWEmbeddedImage& picture);
};

/// "Images": the bytes of every image, once. Both come after all the pictures, and pass over images that have none.
class PWXMLImagesNode {
public:
    static void ReadNode(PWXML& xml);
    static void WriteChildren(PWXML& xml);
};
