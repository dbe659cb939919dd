#pragma once

#include <QDialog>

class PXSpellCheckOptPage;
class PXSpellCheckPage;
class QTabWidget;

/// The modeless Spelling window: a page that walks the script's faults and one of options. It belongs to the main
/// window, which keeps it, hidden, between checks.
class PXSpellCheckerDialog final : public QDialog {
public:
    /// Made on first use. There has to be a main window.
    [[nodiscard]] static PXSpellCheckerDialog& Get();

    /// Shows the window and starts a check of the active text.
    void Show();
    [[nodiscard]] PXSpellCheckPage& GetCheckPage() const { return *mCheckPage; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit PXSpellCheckerDialog(QWidget& mainWindow);

    QTabWidget* mPages;
    PXSpellCheckPage* mCheckPage;
    PXSpellCheckOptPage* mOptionsPage;
};
