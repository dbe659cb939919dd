#pragma once

#include "text/embeds/PWEmbeddedRef.h"

#include <string_view>

/// What a field of a header or footer stands for. The values are stored.
enum class HeaderField {
    None = 0,
    PageNumber = 1,
    Date = 2,
    SceneNumber = 3,
    Label = 4,
    ActiveRevision = 5,
    CollatedRevisions = 6,
    FileName = 7,
    WatermarkImage = 8,
};

/// A field that is filled in for each page. While it is being edited it shows as a chip with its label.
class PWEmbeddedHeaderObject : public PWEmbeddedRef {
public:
    /// A field under its usual label.
    explicit PWEmbeddedHeaderObject(HeaderField field);
    PWEmbeddedHeaderObject(std::string label, HeaderField field);
    /// A record whose label is damaged gives the field under its usual label.
    explicit PWEmbeddedHeaderObject(textengine::EmbedRef record);

    /// The usual label, which is also the field's name in document files.
    [[nodiscard]] static std::string_view GetLabelOf(HeaderField field);
    /// `None` for a label that names no field.
    [[nodiscard]] static HeaderField FindField(std::string_view label);

    /// `None` when the record is of another kind.
    [[nodiscard]] HeaderField GetField() const;
    [[nodiscard]] const std::string& GetLabel() const { return mLabel; }

    [[nodiscard]] PWPoint GetSize() const override;
    void Draw(PWGraphics& graphics, const PWRect& box) const override;

protected:
    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;

private:
    std::string mLabel;
};
