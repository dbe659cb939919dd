#pragma once

#include "core/messaging/PWMessageDispatcher.h"
#include "dialogs/reports/PXCastListTable.h"
#include "navigator/controllers/PWNavCastListController.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

/// The cast of the current scene under the scenes table: each character with a glyph that says whether they speak
/// there. The writer adds characters who are there without a word, names them in place, and removes them.
class PXNavCastListPane : public QWidget, public PWNavCastListController {
public:
    explicit PXNavCastListPane(QWidget* parent = nullptr);
    ~PXNavCastListPane() override;

    /// Small, so that showing the pane never widens the dock.
    [[nodiscard]] QSize sizeHint() const override { return {240, 220}; }

    void PrepareList() override;
    void ClearList() override;
    void ShowAddedCharacter(const std::string& name) override;
    [[nodiscard]] int GetSelectedRow() const override;
    [[nodiscard]] std::string GetNameAtRow(int row) const override;
    void SelectRow(int row) override;
    void SetListEnabled(bool enabled) override;
    void SetAddEnabled(bool enabled) override;
    void SetRemoveEnabled(bool enabled) override;
    /// The arc of a character is edited in the scenes table's arc columns.
    [[nodiscard]] PWStyledTextEdit* GetArcEditor() const override { return nullptr; }
    void SetEditingEnabled(bool enabled) override;
    void SetSceneTitle(const std::string& title) override;
    /// The Navigator's window hears what the pane's name field tells while the pane has the keyboard.
    void SetMessageHandler(PWMessageHandler& handler) override { mEditMessages.AddHandler(&handler); }
    [[nodiscard]] const PWMessageDispatcher& GetEditMessages() const { return mEditMessages; }

    [[nodiscard]] QListWidget* GetList() const { return mList; }
    /// Takes the selected character, who is there without a word, out of the scene.
    void RemoveSelected();
    /// The end of naming a character in place.
    void NameEdited(QListWidgetItem* item);

private:
    /// The keyboard moved to `to`: into the pane, which then connects to the Navigator's window, or out of its name
    /// field. Where it came from is what the pane saw last: the widget that Qt names may have gone meanwhile, as the
    /// Navigator's table of the script left does.
    void FocusMoved(QWidget* to);

    PWMessageDispatcher mEditMessages;
    QLabel* mHeading;
    PXCastListTable* mList;
    QPushButton* mAdd;
    QPushButton* mRemove;
    std::string mEditedName; ///< While a name is typed in place.
    bool mFilling = false;
    bool mHasFocus = false;         ///< The keyboard was last seen inside the pane.
    bool mNameFieldFocused = false; ///< In the field in which a name is typed in place, which may have gone since.
    QPointer<QLineEdit> mNameField;
};
