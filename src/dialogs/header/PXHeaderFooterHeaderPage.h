#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/header/PWHeaderDialog.h"
#include "views/text/PXEngineCmdTarget.h"
#include "views/text/PXEngineWindow.h"

#include <span>

/// An editor for the header or the footer, below buttons that insert fields and leave the caret in the editor.
class PXHeaderFooterHeaderPage : public PXSheetPage {
public:
    struct FieldButton {
        const char* label;
        HeaderField field;
    };

    PXHeaderFooterHeaderPage(const QString& title, PWHeaderDialog& dialog, PWHeaderDialog::Band band,
                             std::span<const FieldButton> buttons);

    [[nodiscard]] PXEngineWindow& GetEditor() { return mEditor; }
    /// The commands that act on this page's text.
    [[nodiscard]] PXCommandRoute GetCommandRoute() const { return {&mEditor.GetCommands(), &mFormats.GetCommands()}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PXEngineCmdTarget mFormats;
    PXEngineWindow mEditor;
};
