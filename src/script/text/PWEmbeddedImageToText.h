#pragma once

#include "core/streams/PWStructuredStream.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/embeds/PWImage.h"

class PWMemObject;
class PWRangeSpec;

/// A picture with its bytes, which travel beside a scrap because that only names them.
class PWEmbeddedImageToText : public PWStructuredStream {
public:
    /// Empty, to be read.
    PWEmbeddedImageToText();
    explicit PWEmbeddedImageToText(const PWEmbeddedImage& image);

    /// Puts the bytes into the store of pictures, unless that has them.
    PWEmbeddedImage GetImage() const { return {mID, mSize, mName, mBytes}; }

    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    PWUUID mID;
    std::string mName;
    PWImage::Bytes mBytes;
    PWPoint mSize;
};

/// The pictures of a range, those inside dual dialogue and omitted scenes included.
[[nodiscard]] PWMemObject MakeEmbedData(PWStyledText& text, const PWRangeSpec& range);
/// Makes such pictures known to this program, so that a scrap that names them can show them. A record that is cut
/// short ends the list.
void RegisterEmbedData(PWMemObject& data);
