#include "dialogs/font/PWFontDialog.h"

#include "core/strings/PWStringUtils.h"

namespace {

constexpr std::int64_t kOfferedStyles =
    PWStyleBits::Bold | PWStyleBits::Italic | PWStyleBits::Underline | PWStyleBits::Strikeout | PWStyleBits::AllCaps;

std::int64_t WithBit(std::int64_t bits, std::int64_t bit, bool on) {
    return on ? bits | bit : bits & ~bit;
}

} // namespace

PWFontDialog::PWFontDialog(const PWFontDesc& format) : mOriginal(format), mFormat(format) {
    mFormat.SetAdornmentStyle(0);
    mFormat.SetAdornmentStyleValid(false);
    mFormat.SetValidStyles(format.GetValidStyles() & kOfferedStyles);
}

std::optional<bool> PWFontDialog::GetStyle(std::int64_t bit) const {
    return (mFormat.GetValidStyles() & bit) != 0 ? std::optional(mFormat.HasStyle(bit)) : std::nullopt;
}

void PWFontDialog::SetStyle(std::int64_t bit, std::optional<bool> on) {
    const std::int64_t valid = WithBit(mFormat.GetValidStyles(), bit, on.has_value());
    mFormat.SetStyle(WithBit(mFormat.GetStyle(), bit, on.value_or(mOriginal.HasStyle(bit))));
    mFormat.SetValidStyles(valid);
}

void PWFontDialog::SetSizeText(std::string_view text) {
    const int size = PWStringUtils::GetIntFromString(text);
    if (text.empty())
        mFormat.SetSize(mOriginal.GetSize());
    else
        mFormat.SetSize(size > 0 && size <= kMaxSize ? size : PWFontSpec::kDefaultSize);
    mFormat.SetSizeValid(!text.empty());
}

void PWFontDialog::SetTextColor(const PWColor& color) {
    mFormat.SetTextColor(color == PWColor::kWhite ? PWColor::kBlack : color);
}
