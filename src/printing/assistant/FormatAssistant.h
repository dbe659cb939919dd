#pragma once

#include "core/PWAbstractSingleton.h"

class PWSPText;

/// What the user says when asked, before printing, whether to look for format errors.
struct PWPreScanAnswer {
    bool scanNow = false;
    bool alwaysScan = false;
    bool turnOff = false;
};

/// Opens the Format Assistant's windows. There is none without windows.
class PWFormatAssistantFactory : public PWAbstractSingleton<PWFormatAssistantFactory> {
public:
    virtual ~PWFormatAssistantFactory() = default;

    /// Opens the assistant, in place of one that is open, once the running command is over.
    virtual void ShowFormatAssistant() = 0;
    [[nodiscard]] virtual PWPreScanAnswer RunPreScanDialog() = 0;
};

/// Looks through the script. True when printing may go on; when it finds a problem, it opens the assistant instead.
[[nodiscard]] bool RunFormatAssistantBeforePrinting(PWSPText& text);
