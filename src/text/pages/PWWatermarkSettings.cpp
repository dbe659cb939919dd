#include "text/pages/PWWatermarkSettings.h"

#include "text/PWStyledText.h"

PWWatermarkSettings::PWWatermarkSettings() : mText(std::make_shared<PWStyledText>()) {}
