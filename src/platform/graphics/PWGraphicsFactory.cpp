#include "platform/graphics/PWGraphicsFactory.h"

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
    std::shared_ptr<const PWFont>& font = mFonts[request];
    if (!font)
        font = CreateFont(request);
    return font;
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
