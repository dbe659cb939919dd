#pragma once

#include "core/commands/CommandId.h"

#include <QStatusBar>
#include <vector>

class QLabel;
class QProgressBar;

/// A hint about the keys on the left; the element, scene and page of the caret and a few view buttons on the right.
class PXStatusBar final : public QStatusBar {
public:
    explicit PXStatusBar(QWidget* parent = nullptr);

    void ShowText(const QString& text);
    void Refresh();
    /// Hidden until long work shows it.
    [[nodiscard]] QProgressBar* GetProgressBar() const { return mProgress; }

private:
    struct Pane {
        CommandId id;
        QLabel* label;
    };

    void AddPane(CommandId id, const QString& name);
    void AddButton(CommandId id);
    void AddZoomButton();

    QLabel* mText;
    QProgressBar* mProgress;
    std::vector<Pane> mPanes;
    std::vector<QAction*> mActions;
};
