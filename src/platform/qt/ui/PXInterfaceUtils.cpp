#include "platform/qt/ui/PXInterfaceUtils.h"

#include "core/PWCoreUtils.h"
#include "core/color/PWColorUtils.h"
#include "core/styles/PWFontSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/fonts/PXTypeface.h"
#include "platform/qt/graphics/PXGraphicsImp.h"

#include <QComboBox>
#include <QGuiApplication>
#include <unicode/locid.h>

namespace {

constexpr double kSwatchOutlineShade = 0.9;

/// A clear picture at the densest screen's resolution, on which `draw(graphics)` has drawn.
template <typename Draw>
QPixmap MakePixmap(int width, int height, Draw draw) {
    const double density = qGuiApp->devicePixelRatio();
    QPixmap pixmap(QSize(width, height) * density);
    if (pixmap.isNull())
        return pixmap;
    pixmap.setDevicePixelRatio(density);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PWGraphics graphics(std::make_shared<PXGraphicsImp>(painter));
    draw(graphics);
    painter.end();
    return pixmap;
}

} // namespace

QFont ToQFont(const PWFontSpec& spec) {
    const double pixelsPerPoint = PWCoreUtils::GetDPI() / double{PWCoreUtils::kPointsPerInch};
    const PWFontRequest request = PWGraphicsFactory::Get().GetFont(spec, pixelsPerPoint)->GetRequest();
    QFont font = PXTypeface::MakeQFont(request.family, request.bold, request.italic);
    font.setPixelSize(std::max(1, PWCoreUtils::Round(request.size)));
    font.setUnderline(spec.HasStyle(PWStyleBits::Underline));
    font.setStrikeOut(spec.HasStyle(PWStyleBits::Strikeout));
    return font;
}

QPixmap MakeGlyphBitmap(const std::string& text, int width, int size, const PWColor& background) {
    return MakePixmap(width, size, [&](PWGraphics& graphics) {
        const PWFontSpec font(fontnames::kSymbols, size);
        const PWFontMetrics metrics = graphics.GetFontMetrics(font);
        graphics.FillRect(PWRect::FromSize(0, 0, width, size), background);
        graphics.DrawStringAt(
            text,
            {(width - graphics.GetTextExtent(text, font).x) / 2, (size - metrics.GetLineHeight()) / 2 + metrics.ascent},
            font);
    });
}

QPixmap MakeColorSwatchBitmap(const PWColor& color, int width, int height, int inset) {
    return MakePixmap(width, height, [&](PWGraphics& graphics) {
        if (color == PWColor::kUnset)
            return;
        graphics.FrameAndFillRect(PWRect(inset, inset, width - inset - 1, height - inset - 1),
                                  PWPenSpec(PWColorUtils::ScaleColor(color, kSwatchOutlineShade)), PWFillSpec(color));
    });
}

std::string PXLanguageComboUtils::GetLanguageDisplayName(const std::string& locale) {
    const icu::Locale named(locale.c_str());
    if (*named.getISO3Language() == '\0')
        return {};
    icu::UnicodeString name;
    std::string utf8;
    return named.getDisplayName(icu::Locale::getEnglish(), name).toUTF8String(utf8);
}

void PXLanguageComboUtils::SelectLanguage(const std::string& locale, QComboBox& combo) {
    const QString name = ToQString(GetLanguageDisplayName(locale));
    if (const int index = combo.findText(name, Qt::MatchStartsWith); !name.isEmpty() && index >= 0)
        combo.setCurrentIndex(index);
}
