#include "boards/qt/PXPreviewPresentation.h"

#include "platform/prefs/DeveloperSettings.h"

#include <string_view>

namespace {

constexpr std::string_view kPresentationKey = "outlineeditor.presentation";
constexpr std::string_view kOnClick = "2391084519744181401";
constexpr std::string_view kOnHover = "487779004949581610";

} // namespace

PreviewPresentation GetPreviewPresentationSetting() {
    const std::string value = PWExperimentalSettings::GetDefaultString(kPresentationKey, kOnClick);
    if (value == kOnClick)
        return PreviewPresentation::OnClick;
    return value == kOnHover ? PreviewPresentation::OnHover : PreviewPresentation::None;
}
