#include "tests/platform/support/FixedPitchGraphicsFactory.h"

#include "platform/graphics/PWBitmap.h"
#include "tests/platform/support/RecordingGraphics.h"

#include <algorithm>
#include <array>
#include <boost/endian/conversion.hpp>
#include <unicode/utf16.h>

namespace {

constexpr std::array<std::uint8_t, 16> kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
constexpr std::size_t kWidthOffset = kPngStart.size();
constexpr std::size_t kHeightOffset = kWidthOffset + sizeof(std::int32_t);
constexpr std::size_t kHeaderSize = kHeightOffset + sizeof(std::int32_t);

/// Every new text asks after its fonts; the real factory lists the families once, and so does this one.
constexpr std::array<std::string_view, 7> kFamilies = {
    "Arial",         "Courier New",          "Times New Roman",  fontnames::kCourier,
    fontnames::kCJK, fontnames::kDevanagari, fontnames::kSymbols};

class FixedPitchFont : public PWFont {
public:
    explicit FixedPitchFont(const PWFontRequest& request) : PWFont(request, GetScreenplayMetrics(request.size)) {}

    void GetAdvances(std::u16string_view text, std::span<double> advances) const override {
        std::ranges::transform(text, advances.begin(), [this](char16_t unit) {
            return U16_IS_TRAIL(unit) ? 0 : GetRequest().size * kScreenplayPitch;
        });
    }
    bool HasGlyph(char32_t) const override { return true; }
};

class HeaderOnlyBitmap : public PWBitmap {
public:
    explicit HeaderOnlyBitmap(std::span<const std::uint8_t> bytes) : mBytes(bytes.begin(), bytes.end()) {}

    PWPoint GetSize() const override {
        return {boost::endian::load_big_s32(&mBytes[kWidthOffset]),
                boost::endian::load_big_s32(&mBytes[kHeightOffset])};
    }
    std::vector<std::uint8_t> EncodePNG() const override { return mBytes; }

private:
    std::vector<std::uint8_t> mBytes;
};

} // namespace

std::vector<std::uint8_t> FixedPitchGraphicsFactory::MakePicture(int width, int height) {
    std::vector<std::uint8_t> bytes(kHeaderSize);
    std::ranges::copy(kPngStart, bytes.begin());
    boost::endian::store_big_s32(&bytes[kWidthOffset], width);
    boost::endian::store_big_s32(&bytes[kHeightOffset], height);
    return bytes;
}

std::unique_ptr<PWGraphicsImp> FixedPitchGraphicsFactory::NewGraphicsImp() {
    return std::make_unique<RecordingGraphicsImp>();
}

std::shared_ptr<const PWBitmap> FixedPitchGraphicsFactory::DecodeBitmap(std::span<const std::uint8_t> bytes) const {
    if (bytes.size() < kHeaderSize || !std::ranges::equal(bytes.first(kPngStart.size()), kPngStart))
        return nullptr;
    return std::make_shared<HeaderOnlyBitmap>(bytes);
}

std::vector<std::string> FixedPitchGraphicsFactory::GetFontFamilies() const {
    return {kFamilies.begin(), kFamilies.end()};
}

bool FixedPitchGraphicsFactory::HasFontFamily(std::string_view family) const {
    return std::ranges::find(kFamilies, family) != kFamilies.end();
}

std::shared_ptr<const PWFont> FixedPitchGraphicsFactory::CreateFont(const PWFontRequest& request) {
    return std::make_shared<FixedPitchFont>(request);
}
