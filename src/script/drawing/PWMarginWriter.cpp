#include "script/drawing/PWMarginWriter.h"

#include "core/fonts/FontNames.h"
#include "platform/graphics/PWGraphics.h"
#include "script/drawing/PWRunPainter.h"
#include "script/text/PWSPText.h"

PWMarginWriter::PWMarginWriter(const PWSPText& script, PWGraphics& graphics, PWFontSpec font)
    : mGraphics(graphics), mFont(std::move(font)) {
    if (mFont.GetTextColor() == PWColor::kBlack || script.GetPageColor().IsDark() || !PWShownColors::Of(script).text)
        mFont.SetTextColor(PWMarkerColor(script));
    if (mFont.GetName().empty())
        mFont.SetName(fontnames::kCourier);
}

int PWMarginWriter::GetWidth(std::string_view words) const {
    return mGraphics.GetTextExtent(words, mFont).x;
}

int PWMarginWriter::GetLineHeight() const {
    return mGraphics.GetFontMetrics(mFont).GetLineHeight();
}

int PWMarginWriter::GetDescent() const {
    return mGraphics.GetFontMetrics(mFont).GetDescent();
}

void PWMarginWriter::WriteFrom(std::string_view words, const PWPoint& start) const {
    if (!words.empty())
        mGraphics.DrawStringAt(words, start, mFont);
}

void PWMarginWriter::WriteUpTo(std::string_view words, const PWPoint& end) const {
    WriteFrom(words, {end.x - GetWidth(words), end.y});
}
