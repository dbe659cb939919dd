#pragma once

#include "script/typewise/PWTypewiseWindow.h"

#include <QPalette>
#include <QPointer>
#include <QRect>

class QLabel;
class QListWidget;
class QWidget;

/// Shows the Typewise list beside the caret. It never takes the focus: the keys go on reaching the script.
class PXTypewiseWindow final : public PWTypewiseWindow {
public:
    ~PXTypewiseWindow() override;

    [[nodiscard]] const std::string& GetTitle() const { return mTitle; }
    /// Null until the list is first shown.
    [[nodiscard]] QListWidget* GetList() const { return mFrame ? mList : nullptr; }

    /// Makes the list's window over `owner` before it is first wanted there, so that the first cue opens it as a later
    /// one does. A window that could open again over `owner` as it is stays as it is.
    void Prepare(QWidget* owner);

    /// Where a list goes that should hang from a point: above the caret's line when there is no room below, and in
    /// any case on the screen.
    [[nodiscard]] static QRect Place(const QRect& wanted, const QRect& screen);

protected:
    void ShowWindow(const std::string& title) override;
    void HideWindow() override;
    void OnItemsChanged() override;
    void OnSelectionChanged() override;

private:
    void Create(QWidget* owner);
    /// Whether the hidden list can open again over that window as it is, its colours being still those of the moment.
    [[nodiscard]] bool CanReopen(const QWidget* owner) const;
    void FillList();
    void Reposition();

    std::string mTitle;
    /// It goes with the window over which it last opened, and the two others go with it.
    QPointer<QWidget> mFrame;
    QLabel* mCaption = nullptr;
    QListWidget* mList = nullptr;
    /// The program's colours when it was made: as a window of its own, it takes them rather than its owner's.
    QPalette mMadeWith;
};
