#pragma once

#include "core/color/PWColor.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>
#include <string>

class PWScriptNoteDialogController;
class PWStyledText;
class PWUndoMgr;
class PXCRichEditCtrl;
class PXColorButton;
class PXPopover;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

/// The card of one note, laid out in a popover over the script window: who wrote it and when, its title, its body,
/// its colour and type, a button that deletes it and two that step to the previous and next note. Each field is
/// written to the note as the writer leaves it; the controller records the undo.
class PXScriptNotePopover : public QObject {
public:
    /// The controls that `FocusControl` knows.
    enum class Control { Title, Body };

    PXScriptNotePopover(PXPopover& popover, PWScriptNoteDialogController& controller, PWUndoMgr* undoMgr);
    ~PXScriptNotePopover() override;

    [[nodiscard]] PXPopover& GetPopover() const { return mPopover; }
    [[nodiscard]] bool IsEditable() const { return mEditable; }
    /// Disabling is the view controller's, once the card shows.
    void SetEditable(bool editable);
    void DisableEditing();
    /// The fields write nothing more to the note, as the card goes.
    void Silence();
    void RefreshAll();
    void RefreshTypeList();
    void FocusControl(Control control);
    /// Tab, or back as Shift+Tab.
    void FocusNextControl(bool back = false);

    [[nodiscard]] std::string GetTitleText() const;
    [[nodiscard]] std::shared_ptr<PWStyledText> GetBodyText() const;
    /// The note's checker marks the body while it has the keys.
    void StartBodySpelling();
    /// The unset colour stands for "None".
    [[nodiscard]] PWColor GetButtonColor() const { return mButtonColor; }
    [[nodiscard]] std::string GetSelectedTypeText() const;

    /// Beside the marker, in the owner's coordinates, within the part of the script window that shows.
    void Layout(const QRect& anchor, QWidget& owner);
    /// Places the card again whenever the owner changes its size.
    void FollowOwner(QWidget& owner);
    /// Where the card goes for an anchor, in the owner's coordinates: the placement of notes beside their markers.
    [[nodiscard]] static QPoint Place(QRect anchor, const QRect& visible, const QSize& card, int margin);

    [[nodiscard]] QLineEdit& TitleBox() const { return *mTitle; }
    [[nodiscard]] PXCRichEditCtrl& Body() const { return *mBody; }
    [[nodiscard]] QComboBox& TypeList() const { return *mTypes; }
    [[nodiscard]] QLabel& DateLabel() const { return *mDate; }
    [[nodiscard]] QLabel& WriterLabel() const { return *mWriter; }
    /// Gives a control of the card its own colours over the theme's.
    void ColorControl(QWidget& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void RefreshWriterLine();
    void RefreshDate();
    void RefreshTitle();
    void RefreshBody();
    void RefreshColor();
    void FillTypeList();
    /// False when the key is none of the card's own.
    bool HandleKey(QKeyEvent& key);
    bool HandleUndoKey(bool redo);

    PXPopover& mPopover;
    PWScriptNoteDialogController& mController;
    PWUndoMgr* mUndoMgr;
    QPointer<QWidget> mOwner;
    bool mEditable = true;
    PWColor mButtonColor;

    QLabel* mWriter = nullptr;
    QLabel* mDate = nullptr;
    QLabel* mBeingEdited = nullptr;
    QLineEdit* mTitle = nullptr;
    QToolButton* mDelete = nullptr;
    PXCRichEditCtrl* mBody = nullptr;
    PXColorButton* mColor = nullptr;
    QComboBox* mTypes = nullptr;
    QToolButton* mPrevious = nullptr;
    QToolButton* mNext = nullptr;
};
