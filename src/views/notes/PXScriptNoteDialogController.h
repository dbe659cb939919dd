#pragma once

#include "panes/notes/PWScriptNoteDialogController.h"
#include "panes/notes/PWScriptNoteDialogFactory.h"
#include "views/controls/PXPopoverDelegate.h"
#include "views/notes/PXScriptNotePopover.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>

class PXScriptNotePopover;
class QWidget;

/// Owns the card of one note over the script window that was current when it was made: shows, places, refreshes,
/// saves and closes it. Focus that leaves the card for the script or a list closes it, saving; a dialog that the card
/// opens, as for a new type or another colour, does not.
class PXScriptNoteDialogViewController : public PXPopoverDelegate {
public:
    static constexpr int kFadeInMilliseconds = 150;

    explicit PXScriptNoteDialogViewController(PWScriptNoteDialogController& controller);
    /// Saves the note, and hides the card at once.
    ~PXScriptNoteDialogViewController() override;

    /// A fresh card in place of any earlier one, which goes unsaved.
    void CreatePopover();
    bool ShowPopover(bool editable);
    void RepositionPopover();
    void ClosePopover(bool save, bool animate);
    void SaveNote();

    /// Null before the card is made, and after it has closed.
    [[nodiscard]] PXScriptNotePopover* GetNotePopover() const { return mCard; }
    void OnControlColor(QWidget& control) override;

private:
    void OnFocusChanged(QWidget* from, QWidget* to);
    void Discard(bool animate);

    PWScriptNoteDialogController& mController;
    /// The script window, in whose viewport the marker lies.
    QPointer<QWidget> mOwner;
    QPointer<PXScriptNotePopover> mCard;
    QMetaObject::Connection mFocusWatch;
};

/// The card of a note over the script window.
class PXScriptNoteDialogController : public PWScriptNoteDialogController,
                                     public std::enable_shared_from_this<PXScriptNoteDialogController> {
public:
    ~PXScriptNoteDialogController() override;

    void Init(const std::shared_ptr<PWScriptNote>& note, const std::shared_ptr<PWScriptNoteMgr>& notes,
              PWScriptNoteDialogsMgr& dialogs) override;
    bool Show(bool moved, bool skipLockCheck, bool editable) override;
    [[nodiscard]] bool IsShown() const override;
    void Reposition() override;
    void MakeEditable() override;
    void Close(bool save, bool animate) override;
    void Refresh() override;
    void RefreshTypes() override;
    void FocusField(int which) override;
    [[nodiscard]] std::string GetTypeText() const override;
    /// The colour button shows the note's colour itself.
    void SelectColorIndex(int /*index*/) override {}

    [[nodiscard]] PXScriptNoteDialogViewController* GetViewController() const { return mViewController.get(); }

private:
    [[nodiscard]] PXScriptNotePopover* GetCard() const;

    std::unique_ptr<PXScriptNoteDialogViewController> mViewController;
};

class PXScriptNoteDialogFactory : public PWScriptNoteDialogFactory {
public:
    [[nodiscard]] std::shared_ptr<PWScriptNoteDialogController> CreateDialogController() override;
};
