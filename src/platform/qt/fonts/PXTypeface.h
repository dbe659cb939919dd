#pragma once

#include "core/PWNoncopyable.h"
#include "platform/graphics/PWFont.h"

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

/// One family in one style, at no particular size: it turns characters into glyphs, and remembers them.
/// Every length is a share of the em, taken from the unhinted outlines.
class PXTypeface : pw::noncopyable {
public:
    struct Glyph {
        int face = 0; ///< For GetFace; 0 is the family's own.
        quint32 index = 0;
        double advance = 0;
    };
    struct PlacedGlyph {
        int face = 0;
        quint32 index = 0;
        QPointF offset; ///< From the start of the stretch, on the baseline.
    };
    /// A stretch of text whose glyphs depend on their neighbours.
    struct ShapedText {
        std::vector<PlacedGlyph> glyphs;
        std::vector<double> advances; ///< For each UTF-16 unit.
    };

    /// Below it no character is a mark or needs shaping.
    static constexpr char16_t kFirstCombiningMark = 0x300;

    PXTypeface(const std::string& family, bool bold, bool italic);

    /// The Qt font of a family and style, without hinting or kerning, and with our preferred fallback faces.
    [[nodiscard]] static QFont MakeQFont(const std::string& family, bool bold, bool italic);
    /// How many units from the start of the text must be shaped together; 0 when its first character stands alone.
    [[nodiscard]] static std::size_t GetShapedLength(std::u16string_view text);
    /// Whether the unit at the index stands alone because neither it nor the one after it can need shaping or cling
    /// to a neighbour: what GetShapedLength tells of most text, told without decoding it.
    [[nodiscard]] static bool StandsAlone(std::u16string_view text, std::size_t index) {
        return text[index] < kFirstCombiningMark && (index + 1 == text.size() || text[index + 1] < kFirstCombiningMark);
    }

    [[nodiscard]] PWLineMetrics GetMetrics(double size) const;
    [[nodiscard]] const QRawFont& GetFace(int face) const { return mFaces[face]; }
    /// How far above and below the baseline the ink of a face's glyphs may reach, in ems (above is negative).
    [[nodiscard]] std::pair<double, double> GetInkBand(int face) const { return mInkBands[face]; }
    [[nodiscard]] const Glyph& GetGlyph(char32_t character) {
        if (character < kLatinCount && mLatinGlyphs[character])
            return *mLatinGlyphs[character];
        return LookUpGlyph(character);
    }
    /// The result is good until the next call.
    [[nodiscard]] const ShapedText& Shape(std::u16string_view text);

private:
    const Glyph& LookUpGlyph(char32_t character);
    Glyph FindGlyph(char32_t character);
    int AddFace(const QRawFont& face);

    static constexpr char32_t kLatinCount = 256;

    QFont mFont;
    bool mIsSymbolFace;
    std::vector<QRawFont> mFaces;
    std::vector<std::pair<double, double>> mInkBands; ///< Of each face.
    std::array<std::optional<Glyph>, kLatinCount> mLatinGlyphs;
    std::unordered_map<char32_t, std::optional<Glyph>> mOtherGlyphs;
    std::map<std::u16string, ShapedText, std::less<>> mShapedTexts;
};
