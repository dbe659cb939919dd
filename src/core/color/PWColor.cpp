#include "core/color/PWColor.h"

#include "core/color/PWColorUtils.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

constexpr int kByteBits = 8;
constexpr int kChannelBits = 16;

} // namespace

PWColor PWColor::FromColorRef(PWColorRef packed) {
    const auto channel = [packed](int index) {
        return static_cast<std::uint8_t>(packed >> (index * kByteBits)) * kChannelScale;
    };
    return {channel(0), channel(1), channel(2)};
}

PWColor PWColor::FromPacked(std::uint64_t packed) {
    const auto channel = [packed](int index) { return static_cast<std::uint16_t>(packed >> (index * kChannelBits)); };
    return {channel(2), channel(1), channel(0)};
}

PWColorRef PWColor::GetColorRef() const {
    const auto narrow = [](int channel) -> PWColorRef { return static_cast<std::uint8_t>(channel / kChannelScale); };
    return narrow(mRed) | narrow(mGreen) << kByteBits | narrow(mBlue) << (2 * kByteBits);
}

PWColor PWColor::Lighter(float fraction) const {
    const auto shift = [fraction](int channel) {
        return static_cast<int>(static_cast<float>(channel) + fraction * kMaxChannel);
    };
    return {shift(mRed), shift(mGreen), shift(mBlue)};
}

bool PWColor::IsValid() const {
    return WithAlpha(1.0) == kUnset || (IsValidChannel(mRed) && IsValidChannel(mGreen) && IsValidChannel(mBlue));
}

bool PWColor::IsDark() const {
    return (static_cast<double>(mRed) + mGreen + mBlue) / (3 * kMaxChannel) < 0.5;
}

std::uint32_t PWColor::Hash() const {
    constexpr std::uint32_t kFnvBasis = 0x811C9DC5;
    constexpr std::uint32_t kFnvPrime = 16777619;
    std::uint32_t hash = kFnvBasis;
    for (const unsigned char byte : PWColorUtils::GetHEXStringFromColor(*this))
        hash = (hash ^ byte) * kFnvPrime;
    return hash;
}

PWIStream& ReadColorFromStream(PWIStream& in, PWColor& color) {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    in >> red >> green >> blue;
    color.SetRGB(red, green, blue);
    return in;
}

PWOStream& WriteColorToStream(PWOStream& out, const PWColor& color) {
    return out << color.GetRed() << color.GetGreen() << color.GetBlue();
}
