#pragma once

#include "core/PWScopedHandler.h"
#include "dialogs/controls/PXPropertySheet.h"
#include "dialogs/header/PXHeaderFooterHeaderPage.h"

#include <vector>

class PWDocument;
class PWEngineDocument;

/// The tool window in which a document's header and footer are edited. While it is open the main window's format
/// commands act on its editors, and the others rest. OK and the close box store; Cancel and Escape do not.
class PXHeaderDlg : public PXPropertySheet, public PWHeaderDialog {
public:
    enum class Owner { Document, TitlePage };

    /// The window deletes itself when it is closed, and is cancelled if the frame that shows the document goes first.
    static void Show(PWEngineDocument& document, Owner owner, QWidget& frame);
    ~PXHeaderDlg() override;

    void done(int result) override;

protected:
    void RefreshActiveEditor(const PWTextEvent& event) override;
    /// Also marks the document changed.
    void OnHeaderChanged() override;
    void closeEvent(QCloseEvent* event) override;

private:
    PXHeaderDlg(PWEngineDocument& document, Owner owner);

    [[nodiscard]] PXHeaderFooterHeaderPage& GetActivePage();
    void AddCommands();
    void OnTabChanged(int tab);
    /// Puts the route first in the router, and disables every command that it does not answer.
    void TakeCommands(PXCommandRoute route);

    std::weak_ptr<PWDocument> mDocument;
    PXHeaderFooterHeaderPage mHeaderPage;
    PXHeaderFooterHeaderPage mFooterPage;
    PXCommandMap mUndoCommands;
    PXCommandMap mRestingCommands;
    std::vector<PWScopedHandler> mForwarding;
    PWScopedHandler mDocumentsLock;
};
