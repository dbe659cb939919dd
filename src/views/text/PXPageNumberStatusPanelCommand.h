#pragma once

#include "core/commands/PWCommandImp.h"

class PWStyledText;

/// Words the status bar's "3  of  120": the label of the caret's page, and that of the last.
class PXPageNumberStatusPanelCommand final : public PWCommandImp {
public:
    /// The text may be null.
    explicit PXPageNumberStatusPanelCommand(const PWStyledText* text) : mText(text) {}

    bool Update(PWCommandUIObject& ui) override;

private:
    const PWStyledText* mText;
};
