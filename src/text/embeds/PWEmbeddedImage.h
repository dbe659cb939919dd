#pragma once

#include "text/embeds/PWEmbeddedData.h"
#include "text/embeds/PWImage.h"

/// A picture in a text. A size without area stands for the picture's own, at one point to the pixel.
class PWEmbeddedImage : public PWEmbeddedData {
public:
    /// Shows the store's picture of that identifier, which need not have been loaded yet.
    PWEmbeddedImage(const PWUUID& id, const PWPoint& size);
    /// Puts the bytes into the store, unless it has some for the identifier.
    PWEmbeddedImage(const PWUUID& id, const PWPoint& size, std::string path, PWImage::Bytes bytes);
    /// A record whose data are damaged gives a picture of the nil identifier.
    explicit PWEmbeddedImage(textengine::EmbedRef record);

    /// Null while there is no picture to show.
    [[nodiscard]] std::shared_ptr<const PWBitmap> GetBitmap() const;

    [[nodiscard]] PWPoint GetSize() const override;
    /// False while the picture shows at its image's own size, for want of one of its own.
    [[nodiscard]] bool HasOwnSize() const { return mSize.x > 0 && mSize.y > 0; }
    /// Scales the picture to the width, keeping its proportions.
    void FitToWidth(int width);
    /// Scales the picture down, if need be, until it fits. A limit of 0 is none.
    void ShrinkToFit(const PWPoint& limit);

    [[nodiscard]] int GetHeightUnits() const override { return 0; }
    void Draw(PWGraphics& graphics, const PWRect& box) const override;
    [[nodiscard]] std::string GetExportText(EmbedExportMode mode) const override;

protected:
    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;

private:
    void Scale(double factor);

    PWPoint mSize;
};
