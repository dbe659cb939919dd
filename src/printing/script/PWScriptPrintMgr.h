#pragma once

#include "printing/PWPrintMgr.h"

class PWSPDocument;

/// Prints a script, after the print dialog, the question about colours and the Format Assistant have had their say.
class PWScriptPrintMgr : public PWPrintMgr {
public:
    explicit PWScriptPrintMgr(PWSPDocument& document);
    /// The choice of a character's sides ends with the job, printed or not.
    ~PWScriptPrintMgr() override;

protected:
    bool Prepare(PWPrintDialog& dialog) override;
    bool Print(PWPrintContextImp& context) override;

private:
    /// Both are true when printing may go on.
    [[nodiscard]] static bool AskKeepColors();
    [[nodiscard]] bool AskFormatCheck() const;

    PWSPDocument& mScriptDocument;
};
