#pragma once

#include "core/commands/PWCommandImp.h"

class PWStyledText;
class PXRestLayout;

/// Words the status bar's "3  of  120" in a script's window, "3 of 120" in a text document's: the label of the
/// caret's page, and that of the last.
/// While an edit has left the rest of the text to be laid out again, the last page is the one the text had before,
/// and the rest is handed to the window's background layout, which refreshes the count once it is done.
class PXPageNumberStatusPanelCommand final : public PWCommandImp {
public:
    enum class Window { Script, TextDocument };

    /// The text may be null.
    PXPageNumberStatusPanelCommand(const PWStyledText* text, PXRestLayout& restLayout, Window window = Window::Script)
        : mText(text), mRestLayout(restLayout), mWindow(window) {}

    bool Update(PWCommandUIObject& ui) override;

private:
    [[nodiscard]] int CountPages() const;

    const PWStyledText* mText;
    PXRestLayout& mRestLayout;
    Window mWindow;
};
