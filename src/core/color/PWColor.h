#pragma once

#include <cstdint>
#include <functional>

class PWIStream;
class PWOStream;

/// Eight bits to a channel, packed as 0x00BBGGRR: the form that preferences and the text engine store.
using PWColorRef = std::uint32_t;

/// A colour with channels from 0 to kMaxChannel; black by default.
class PWColor {
public:
    static constexpr int kMaxChannel = 0xFFFF;
    /// What widens an 8-bit channel to a 16-bit one.
    static constexpr int kChannelScale = 257;

    static const PWColor kBlack;
    static const PWColor kWhite;
    /// No colour has been chosen.
    static const PWColor kUnset;
    /// Not a colour: what a failed parse gives.
    static const PWColor kInvalid;

    constexpr PWColor() = default;
    constexpr PWColor(int red, int green, int blue, double alpha = 1.0)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
    [[nodiscard]] static constexpr PWColor Gray(int level) { return {level, level, level}; }
    [[nodiscard]] static PWColor FromColorRef(PWColorRef packed);
    /// From 0xRRRRGGGGBBBB.
    [[nodiscard]] static PWColor FromPacked(std::uint64_t packed);

    [[nodiscard]] constexpr int GetRed() const { return mRed; }
    [[nodiscard]] constexpr int GetGreen() const { return mGreen; }
    [[nodiscard]] constexpr int GetBlue() const { return mBlue; }
    [[nodiscard]] constexpr double GetAlpha() const { return mAlpha; }
    constexpr void SetRed(int red) { mRed = red; }
    constexpr void SetGreen(int green) { mGreen = green; }
    constexpr void SetBlue(int blue) { mBlue = blue; }
    constexpr void SetAlpha(double alpha) { mAlpha = alpha; }
    constexpr void SetRGB(int red, int green, int blue) { *this = {red, green, blue, mAlpha}; }

    [[nodiscard]] PWColorRef GetColorRef() const;
    [[nodiscard]] bool EqualsColorRef(PWColorRef packed) const { return *this == FromColorRef(packed); }
    [[nodiscard]] constexpr PWColor WithAlpha(double alpha) const { return {mRed, mGreen, mBlue, alpha}; }
    /// Each channel moved by a fraction of the full range. Nothing is clamped.
    [[nodiscard]] PWColor Lighter(float fraction) const;
    [[nodiscard]] PWColor Darker(float fraction) const { return Lighter(-fraction); }

    /// True for the unset colour too.
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool IsDark() const;
    [[nodiscard]] static constexpr bool IsValidChannel(int value) { return value >= 0 && value <= kMaxChannel; }
    [[nodiscard]] std::uint32_t Hash() const;

    constexpr bool operator==(const PWColor&) const = default;

private:
    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    double mAlpha = 1.0;
};

inline constexpr PWColor PWColor::kBlack;
inline constexpr PWColor PWColor::kWhite = Gray(kMaxChannel);
inline constexpr PWColor PWColor::kUnset = Gray(kMaxChannel + 1);
inline constexpr PWColor PWColor::kInvalid = Gray(-1);

template <>
struct std::hash<PWColor> {
    std::size_t operator()(const PWColor& color) const { return color.Hash(); }
};

/// Three 32-bit channels. An absent channel reads as 0; alpha is not stored and keeps its value.
PWIStream& ReadColorFromStream(PWIStream& in, PWColor& color);
PWOStream& WriteColorToStream(PWOStream& out, const PWColor& color);
inline PWIStream& operator>>(PWIStream& in, PWColor& color) {
    return ReadColorFromStream(in, color);
}
inline PWOStream& operator<<(PWOStream& out, const PWColor& color) {
    return WriteColorToStream(out, color);
}
