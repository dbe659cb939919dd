#pragma once

#include "core/styles/PWFontDesc.h"
#include "core/styles/PWParagraphSpec.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Rich Text Format, as far as a script has a use for it. Lengths are in points.
namespace pw::rtf {

struct Run {
    /// A line feed breaks the line within its paragraph.
    std::string text;
    PWFontDesc format{};
    /// A PNG file, and the size to show it at. Pictures are written, but not read.
    std::vector<std::uint8_t> picture{};
    PWPoint pictureSize{};
};

struct ParagraphFormat {
    /// The name of the paragraph's style, if it has one.
    std::string style;
    /// From the paper's left and right edges, and the first line's from the left one.
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spacing = PWSpacing::Single;
    PWAlignment alignment = PWAlignment::Left;
    bool newPage = false;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
};

/// Paragraph marks stand between the paragraphs, so a text that ends with a mark ends with an empty paragraph.
struct Document {
    static constexpr int kLetterWidth = 612;
    static constexpr int kLetterHeight = 792;

    PWPoint paper{kLetterWidth, kLetterHeight};
    std::vector<Paragraph> paragraphs;
};

[[nodiscard]] bool IsRTF(std::string_view bytes);
/// Reads what it can of damaged or cut-off input, and never fails.
[[nodiscard]] Document Read(std::string_view bytes);
/// The result is 7-bit text.
[[nodiscard]] std::string Write(const Document& document);

} // namespace pw::rtf
