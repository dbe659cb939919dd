#pragma once

#include "core/styles/PWFontDesc.h"

#include <optional>
#include <string_view>

/// What the font dialog does to a character format. An attribute in which a selection is mixed stays mixed, and so
/// is left alone when the result is applied, until the user sets it.
class PWFontDialog {
public:
    static constexpr int kMaxSize = 144;

    explicit PWFontDialog(const PWFontDesc& format);

    [[nodiscard]] const PWFontDesc& GetFontDesc() const { return mFormat; }

    /// Nothing for a style that is mixed. Setting nothing gives it back what it had.
    [[nodiscard]] std::optional<bool> GetStyle(std::int64_t bit) const;
    void SetStyle(std::int64_t bit, std::optional<bool> on);
    void SetFontName(const std::string& name) { mFormat.SetName(name); }
    /// An empty text gives the size back what it had; one that is no size gives the default size.
    void SetSizeText(std::string_view text);
    /// White, which would not show on the page, gives black.
    void SetTextColor(const PWColor& color);
    void SetHighlight(const PWColor& color) { mFormat.SetBackColor(color); }

private:
    PWFontDesc mOriginal;
    PWFontDesc mFormat;
};
