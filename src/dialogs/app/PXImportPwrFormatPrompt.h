#pragma once

#include "formats/import/PWImportPwrFormatPrompt.h"

/// The prompt as a modal dialog, with a box to tick for never seeing it again.
class PXImportPwrFormatPrompt : public PWImportPwrFormatPrompt {
protected:
    void Show() override;
    [[nodiscard]] bool GetDontShowAgain() const override { return mDontShowAgain; }

private:
    bool mDontShowAgain = false;
};

class PXImportFormatPromptFactory : public PWImportFormatPromptFactory {
public:
    [[nodiscard]] std::unique_ptr<PWImportPwrFormatPrompt> Create(const std::string& filter) const override;
};
