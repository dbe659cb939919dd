#include "platform/graphics/PWGraphicsFactory.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontSpec.h"
#include "platform/fonts/PWFontMappingMgr.h"

#include <algorithm>
#include <stdexcept>

PWGraphicsFactory& PWGraphicsFactory::Get() {
    PWGraphicsFactory* installed = GetInstance();
    if (!installed)
        throw std::logic_error("No graphics factory is installed.");
    return *installed;
}

std::shared_ptr<const PWFont> PWGraphicsFactory::GetFont(const PWFontRequest& request) {
    if (const auto* font = mFonts.Find(request))
        return *font;
    return mFonts.Add(request, CreateFont(request));
}

std::shared_ptr<const PWFont> PWGraphicsFactory::GetFont(std::u16string_view family, double size, bool bold,
                                                         bool italic) {
    const WideRequestOrder::Parts parts{family, size, bold, italic};
    // Runs in a row mostly share their font.
    if (mLastWideFont && WideRequestOrder::PartsOf(mLastWideRequest) == parts)
        return mLastWideFont;
    if (const auto* font = mWideFonts.Find(parts)) {
        mLastWideFont = *font;
    } else {
        mLastWideFont = GetFont(PWFontRequest{PWStringUtils::GetUTF8FromWideChars(family), size, bold, italic});
        mWideFonts.Add(WideRequest{std::u16string(family), size, bold, italic}, mLastWideFont);
    }
    // Assigned into the string that is there, which mostly has the room.
    mLastWideRequest.family.assign(family);
    mLastWideRequest.size = size;
    mLastWideRequest.bold = bold;
    mLastWideRequest.italic = italic;
    return mLastWideFont;
}

std::shared_ptr<const PWFont> PWGraphicsFactory::GetFont(const PWFontSpec& spec, double scale) {
    const bool isInterfaceFont = spec.GetName() == fontnames::kDefaultGui;
    return GetFont(PWFontRequest{
        .family = isInterfaceFont ? GetInterfaceFont().family
                                  : PWFontMappingMgr::GetInstance()->GetMappedFontName(spec.GetName()),
        .size = spec.GetSize() == PWFontSpec::kNaturalSize ? GetInterfaceFont().size : spec.GetSize() * scale,
        .bold = spec.HasStyle(PWStyleBits::Bold),
        .italic = spec.HasStyle(PWStyleBits::Italic)});
}

bool PWGraphicsFactory::HasFontFamily(std::string_view family) const {
    const std::vector<std::string> families = GetFontFamilies();
    return std::ranges::find(families, family) != families.end();
}
