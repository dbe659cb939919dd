#include "textengine/device/Fonts.h"

#include "core/fonts/FontNames.h"
#include "core/strings/PWStringUtils.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "textengine/TextRecord.h"
#include "textengine/device/StyledGlyphs.h"
#include "textengine/geometry/Geometry.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unicode/uchar.h>

namespace textengine {
namespace {

constexpr int kWholePercent = 100;
constexpr int kDefaultSmallCapsPercent = 75;
/// The room that a double line under or over the text takes.
constexpr int kDoubleLineRoom = 2;
/// Our Devanagari face is set this much tighter than it is designed.
constexpr double kDevanagariTightening = 0.94;

enum FontKind : std::uint16_t { kMono = 1, kOther = 2, kCourier = 6, kDevanagari = 8, kOwnFace = 0x80 };

std::uint16_t ClassifyFont(std::u16string_view name) {
    const auto has = [&](std::u16string_view part) { return name.find(part) != std::u16string_view::npos; };
    const FontKind kind = has(u"Courier") ? kCourier : has(u"Devanagari") ? kDevanagari : has(u"Mono") ? kMono : kOther;
    return kind | (has(u"Penwick") ? kOwnFace : 0);
}

std::shared_ptr<const PWFont> SelectFontAtSize(const StyleRecord& style, const FontRecord& font, int size) {
    const std::u16string& face = font.Face();
    const auto points = static_cast<double>(std::max(size, 1));
    const bool bold = style.Has(StyleAttribute::Bold);
    const bool italic = style.Has(StyleAttribute::Italic);
    if (face.empty()) {
        return PWGraphicsFactory::Get().GetFont(PWFontRequest{fontnames::kCourier, points, bold, italic});
    }
    return PWGraphicsFactory::Get().GetFont(face, points, bold, italic);
}

int ShiftAmount(const StyleRecord& style, StyleAttribute shift, const PWLineMetrics& metrics) {
    const bool inPercent = style.shiftUnit == ShiftUnit::PercentOfLine;
    return std::max(inPercent ? RoundCoordinate(metrics.GetHeight()) * style[shift] / kWholePercent : style[shift], 0);
}

std::int16_t ToMetric(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(value, 0, std::numeric_limits<std::int16_t>::max()));
}

void ForEachSmallCapsRun(const StyleRecord& style, const FontRecord& font, std::u16string_view characters,
                         const GlyphVisitor& visit) {
    const int percent = style[StyleAttribute::SmallCaps];
    const int smallSize = StylePointSize(style) * (percent < 0 ? kDefaultSmallCapsPercent : percent) / kWholePercent;
    const std::u16string capitals = ConvertCase(characters, true);
    const auto isSmall = [&](std::size_t index) { return capitals[index] != characters[index]; };
    for (std::size_t first = 0, end = 0; first < capitals.size(); first = end) {
        while (end < capitals.size() && (isSmall(end) == isSmall(first) || ContinuesCluster(characters, end))) {
            ++end;
        }
        visit(*SelectFontAtSize(style, font, isSmall(first) ? smallSize : StylePointSize(style)),
              std::u16string_view(capitals).substr(first, end - first), first);
    }
}

/// Narrows every cluster but those before a blank. A cluster's advance is on its first unit.
void TightenClusters(std::u16string_view characters, std::span<double> advances) {
    bool beforeBlank = false;
    for (std::size_t index = characters.size(); index-- > 0;) {
        if (advances[index] > 0) {
            advances[index] *= beforeBlank ? 1 : kDevanagariTightening;
            beforeBlank = u_isUWhiteSpace(characters[index]);
        }
    }
}

} // namespace

std::shared_ptr<const PWFont> SelectFontFromTable(const StyleRecord& style, const FontRecord& font) {
    return SelectFontAtSize(style, font, StylePointSize(style));
}

void SelectStyleFont(TextRecord& text, StyleRecord& style, const FontRecord& font) {
    const PWLineMetrics metrics = SelectFontFromTable(style, font)->GetMetrics();
    int ascent = RoundCoordinate(metrics.ascent);
    const int descent = RoundCoordinate(metrics.GetHeight()) - ascent;
    int leading = text.attributes.Has(TextAttribute::NoLeading) ? 0 : RoundCoordinate(metrics.leading);
    if (style.Has(StyleAttribute::DoubleUnderline) && !text.attributes.Has(TextAttribute::PlainLines)) {
        (style.Has(StyleAttribute::Overline) ? ascent : leading) += kDoubleLineRoom;
    }
    style.ascent = ToMetric(ascent + ShiftAmount(style, StyleAttribute::Superscript, metrics));
    style.descent = ToMetric(descent + ShiftAmount(style, StyleAttribute::Subscript, metrics));
    style.leading = ToMetric(leading);
}

bool FontExists(std::u16string_view name) {
    return PWGraphicsFactory::Get().HasFontFamily(PWStringUtils::GetUTF8FromWideChars(name));
}

void InitFontRecord(TextRecord& /*text*/, FontRecord& font) {
    if (font.name.empty()) {
        return;
    }
    font.name.resize(std::min(font.name.size(), FontRecord::kMaxNameLength));
    if (font.language == 0) {
        font.language = FontRecord::kDefaultLanguage;
    }
    font.flags.Clear(FontFlag::UseAlternate | FontFlag::Missing | FontFlag::BestGuess);
    if (FontExists(font.name)) {
        font.flags.Set(FontFlag::Installed);
    } else if (!font.alternateName.empty() && FontExists(font.alternateName)) {
        font.flags.Set(FontFlag::Installed | FontFlag::UseAlternate);
    } else {
        font.flags.Set(FontFlag::Missing | FontFlag::BestGuess);
    }
    font.kind = ClassifyFont(font.name);
}

void ForEachGlyphRun(const StyleRecord& style, const FontRecord& font, std::u16string_view characters,
                     const GlyphVisitor& visit) {
    const bool keepsCase = style.flags.Has(StyleFlag::Object);
    if (!keepsCase && (style.Has(StyleAttribute::AllLower) || style.Has(StyleAttribute::AllCaps))) {
        visit(*SelectFontFromTable(style, font), ConvertCase(characters, !style.Has(StyleAttribute::AllLower)), 0);
    } else if (!keepsCase && style.Has(StyleAttribute::SmallCaps)) {
        ForEachSmallCapsRun(style, font, characters, visit);
    } else {
        visit(*SelectFontFromTable(style, font), characters, 0);
    }
}

namespace {

/// The advances of the characters as the fonts give them, before the style's spacing.
void MeasureCharPositions(const StyleRecord& style, const FontRecord& font, std::u16string_view characters,
                          std::span<double> advances) {
    ForEachGlyphRun(style, font, characters, [&](const PWFont& face, std::u16string_view shown, std::size_t first) {
        face.GetAdvances(shown, advances.subspan(first, shown.size()));
    });
    if (font.kind == (kDevanagari | kOwnFace)) {
        TightenClusters(characters, advances);
    }
}

} // namespace

int BaselineShift(const StyleRecord& style, const FontRecord& font) {
    if (!style.Has(StyleAttribute::Superscript) && !style.Has(StyleAttribute::Subscript)) {
        return 0;
    }
    const PWLineMetrics metrics = SelectFontFromTable(style, font)->GetMetrics();
    return ShiftAmount(style, StyleAttribute::Superscript, metrics) -
           ShiftAmount(style, StyleAttribute::Subscript, metrics);
}

void MeasureCharsProc(TextRecord& /*text*/, const StyleRecord& style, const FontRecord& font,
                      std::u16string_view characters, std::span<double> advances) {
    if (style.flags.Has(StyleFlag::Invisible | StyleFlag::NotText)) {
        std::ranges::fill(advances, 0);
        return;
    }
    MeasureCharPositions(style, font, characters, advances);
    const double spacing = static_cast<double>(style.charSpacing) / kFixedOne;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const bool shows = characters[index] >= u' ' && advances[index] > 0;
        advances[index] = shows ? std::max(advances[index] + spacing, 0.0) : 0;
    }
}

double GetRunWidth(TextRecord& text, const StyleRecord& style, const FontRecord& font, std::u16string_view characters) {
    std::vector<double> advances(characters.size());
    MeasureCharsProc(text, style, font, characters, advances);
    return std::accumulate(advances.begin(), advances.end(), 0.0);
}

} // namespace textengine
