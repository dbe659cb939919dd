#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>

class PWSPText;

/// The question asked before printing: look for format errors first, or print at once.
class PWPreScanDialogImp {
public:
    virtual ~PWPreScanDialogImp() = default;

    /// 0 to scan now, 1 to print now (which is also what closing the window says).
    [[nodiscard]] virtual int RunModal() = 0;
    /// Never to be asked again, but to scan each time.
    [[nodiscard]] virtual bool GetAlwaysScan() const = 0;
    [[nodiscard]] virtual bool GetTurnOffFormatAssistant() const = 0;
};

/// The window in which the assistant's two print switches are edited.
class PWFormatAssistantOptionsDialogImp {
public:
    virtual ~PWFormatAssistantOptionsDialogImp() = default;

    /// 0 for OK, 1 for Cancel.
    [[nodiscard]] virtual int RunModal() = 0;
    virtual void SetScanBeforePrinting(bool scan) = 0;
    virtual void SetAskBeforePrinting(bool ask) = 0;
    [[nodiscard]] virtual bool GetScanBeforePrinting() const = 0;
    [[nodiscard]] virtual bool GetAskBeforePrinting() const = 0;
};

/// Whether to look for format errors before printing, and whether to ask first. Stored only on OK.
class PWFormatAssistantOptionsDialog {
public:
    PWFormatAssistantOptionsDialog();

    /// True when the user confirmed, and the switches are then stored.
    bool Run();

private:
    std::unique_ptr<PWFormatAssistantOptionsDialogImp> mImp;
};

/// Opens the Format Assistant's windows. There is none without windows.
class PWFormatAssistantFactory : public PWAbstractSingleton<PWFormatAssistantFactory> {
public:
    virtual ~PWFormatAssistantFactory() = default;

    /// Opens the assistant, in place of one that is open, once the running command is over.
    virtual void ShowFormatAssistant() = 0;
    [[nodiscard]] virtual std::unique_ptr<PWFormatAssistantOptionsDialogImp> CreateOptionsDialog() = 0;
    [[nodiscard]] virtual std::unique_ptr<PWPreScanDialogImp> CreatePreScanDialog() = 0;
};

/// Edits the assistant's print switches; other commands than the assistant's own open it too.
void RunFormatAssistantOptionsDialog();

/// Looks through the script. True when printing may go on; when it finds a problem, it opens the assistant instead.
[[nodiscard]] bool RunFormatAssistantBeforePrinting(PWSPText& text);
