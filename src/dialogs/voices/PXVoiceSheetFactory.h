#pragma once

#include "speech/PWAssignVoicesCommand.h"

/// The voice sheet in a window.
class PXVoiceSheetFactory : public PWVoiceSheetFactory {
public:
    bool EditVoices(PWSPDocument& document) override;
};
