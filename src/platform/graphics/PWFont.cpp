#include "platform/graphics/PWFont.h"

#include <numeric>
#include <utility>
#include <vector>

namespace {

// As shares of the font's size, so that a line keeps its height and weight through a change of face.
constexpr double kUnderlineOffset = 0.125;
constexpr double kStrikeOutOffset = 0.25;
constexpr double kLineThickness = 0.05;
constexpr double kScreenplayAscent = 0.75;

} // namespace

PWFont::PWFont(PWFontRequest request, const PWLineMetrics& metrics) : mRequest(std::move(request)), mMetrics(metrics) {}

PWLineMetrics PWFont::GetScreenplayMetrics(double size) {
    return {.ascent = size * kScreenplayAscent, .descent = size * (1 - kScreenplayAscent)};
}

double PWFont::GetWidth(std::u16string_view text) const {
    std::vector<double> advances(text.size());
    GetAdvances(text, advances);
    return std::accumulate(advances.begin(), advances.end(), 0.0);
}

double PWFont::GetUnderlineOffset() const {
    return mRequest.size * kUnderlineOffset;
}

double PWFont::GetStrikeOutOffset() const {
    return mRequest.size * kStrikeOutOffset;
}

double PWFont::GetLineThickness() const {
    return mRequest.size * kLineThickness;
}
