#include "dialogs/header/PXHeaderDlg.h"

#include "core/errors/PWErrors.h"
#include "core/input/PWTextEvent.h"
#include "dialogs/options/DocumentPages.h"
#include "document/PWEngineDocument.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "tables/keys/WindowStrings.h"
#include "text/pages/PWMultiPageText.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandRouter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTabWidget>

namespace {

using FieldButton = PXHeaderFooterHeaderPage::FieldButton;

constexpr FieldButton kFieldButtons[] = {
    {"&Page", HeaderField::PageNumber},
    {"&Date", HeaderField::Date},
    {"&Scene", HeaderField::SceneNumber},
    {"&Label", HeaderField::Label},
    {"Active &Revision", HeaderField::ActiveRevision},
    {"&Collated Revisions", HeaderField::CollatedRevisions},
    {"&File Name", HeaderField::FileName},
};
constexpr std::size_t kTitlePageButtons = 2;

std::span<const FieldButton> GetButtons(PXHeaderDlg::Owner owner) {
    return {kFieldButtons, owner == PXHeaderDlg::Owner::TitlePage ? kTitlePageButtons : std::size(kFieldButtons)};
}

/// Keeps clicks and keys from the documents, whose commands are another text's for the while.
PWScopedHandler LockDocuments(QWidget& frame) {
    QWidget* documents = &frame;
    while (documents && !qobject_cast<QTabWidget*>(documents))
        documents = documents->parentWidget();
    const QPointer<QWidget> locked = documents ? documents : &frame;
    // The keyboard goes back to the control of the frame that had it, the script's text, not to the frame itself,
    // which takes no keys: disabling the documents takes it away from that control.
    QWidget* had = QApplication::focusWidget();
    const QPointer<QWidget> focus = had && (had == &frame || frame.isAncestorOf(had)) ? had : &frame;
    locked->setEnabled(false);
    return PWScopedHandler([locked, focus] {
        if (locked)
            locked->setEnabled(true);
        if (focus)
            focus->setFocus();
    });
}

} // namespace

void PXHeaderDlg::Show(PWEngineDocument& document, Owner owner, QWidget& frame) {
    auto* dialog = new PXHeaderDlg(document, owner);
    dialog->setParent(frame.window(), Qt::Tool);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    PXApp::HandKeyboardBack(*dialog);
    connect(&frame, &QObject::destroyed, dialog, &QDialog::reject);
    dialog->mDocumentsLock = LockDocuments(frame);
    dialog->OnTabChanged(kHeader);
    dialog->show();
    dialog->activateWindow();
}

PXHeaderDlg::PXHeaderDlg(PWEngineDocument& document, Owner owner)
    : PXPropertySheet(ToQString(strings::kHeaderEditorTitle.GetString())), PWHeaderDialog(document.GetSharedText()),
      mDocument(document.weak_from_this()), mHeaderPage("Header", *this, kHeader, GetButtons(owner)),
      mFooterPage(ToQString(strings::kFooterTab.GetString()), *this, kFooter, GetButtons(owner)) {
    AddPage(&mHeaderPage);
    AddPage(&mFooterPage);
    AddPage(new PXHeaderFooterOptionsPage(*document.GetText(), owner == Owner::Document));
    AddCommands();
    connect(&GetTabs(), &QTabWidget::currentChanged, this, &PXHeaderDlg::OnTabChanged);
}

PXHeaderDlg::~PXHeaderDlg() {
    // The two pages leave their tabs when this object is all but gone.
    GetTabs().disconnect(this);
    for (const Band band : {kHeader, kFooter})
        GetEditText(band)->SetTextListener(nullptr);
}

PXHeaderFooterHeaderPage& PXHeaderDlg::GetActivePage() {
    return GetActiveBand() == kHeader ? mHeaderPage : mFooterPage;
}

void PXHeaderDlg::AddCommands() {
    const auto update = [this](PWCommandUIObject& ui) { UpdateUndoRedoUI(ui); };
    mUndoCommands.On(
        CommandId::Undo, [this] { PWUndoCmdHandler::Undo(); }, update);
    mUndoCommands.On(
        CommandId::Redo, [this] { PWUndoCmdHandler::Redo(); }, update);
}

void PXHeaderDlg::OnTabChanged(int tab) {
    const bool isEditor = tab == kHeader || tab == kFooter;
    SetActiveBand(isEditor ? static_cast<Band>(tab) : GetActiveBand());
    TakeCommands(isEditor ? GetActivePage().GetCommandRoute() : PXCommandRoute());
    if (isEditor)
        GetActivePage().setFocus();
}

void PXHeaderDlg::TakeCommands(PXCommandRoute route) {
    route.insert(route.begin(), &mUndoCommands);
    mRestingCommands = {};
    for (const CommandInfo& command : GetCommandTable()) {
        const auto answers = [id = command.id](const PXCommandMap* map) {
            return map->FindHandler(id) || map->FindLister(id);
        };
        if (std::ranges::none_of(route, answers))
            mRestingCommands.OnUpdate({command.id}, [](PWCommandUIObject& ui) { ui.Enable(false); });
    }
    route.push_back(&mRestingCommands);

    mForwarding.clear();
    for (auto map = route.rbegin(); map != route.rend(); ++map)
        mForwarding.push_back(PXCommandRouter::Get().AddForwardee(**map));
}

void PXHeaderDlg::RefreshActiveEditor(const PWTextEvent& event) {
    if (isVisible())
        GetActivePage().GetEditor().Refresh(event.GetFlags());
}

void PXHeaderDlg::OnHeaderChanged() {
    PWHeaderDialog::OnHeaderChanged();
    if (const auto document = mDocument.lock())
        document->SetModified(true);
}

void PXHeaderDlg::closeEvent(QCloseEvent* event) {
    if (isVisible())
        accept();
    event->accept();
}

void PXHeaderDlg::done(int result) {
    mForwarding.clear();
    mDocumentsLock.Reset();
    if (const auto document = mDocument.lock(); document && result == Accepted) {
        pw::RunGuarded([&] {
            ApplyPages();
            ApplyTexts();
        });
    }
    mDocument.reset();
    PXPropertySheet::done(result);
}
