#include "text/pages/PWWatermarkSettings.h"

#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"

PWWatermarkSettings::PWWatermarkSettings() = default;

PWStyledText& PWWatermarkSettings::GetText() const {
    if (!mText)
        mText = std::make_shared<PWStyledText>();
    return *mText;
}

std::string PWWatermarkSettings::GetWords() const {
    return mText ? mText->GetText(PWDocumentRangeSpec()) : std::string();
}
