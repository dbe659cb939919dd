#pragma once

#include "dialogs/controls/PXDialog.h"

#include <memory>

class PWEngineDocument;
class PWPrintObject;
class QLabel;
class QScrollArea;

/// Shows a document's pages as they print, one or two at a time. Run answers true when the user asks to print.
/// The document must be in page view.
class PXPreviewView : public PXDialog {
public:
    explicit PXPreviewView(PWEngineDocument& document);

private:
    void AddButtons();
    void Turn(int pages);
    void Zoom(int steps);
    void ShowPages();
    [[nodiscard]] std::unique_ptr<PWPrintObject> CreatePrintObject() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    PWEngineDocument& mDocument;
    QScrollArea* mView;
    QLabel* mSheets;
    QLabel* mPageLabel;
    QPushButton* mPrevious = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mZoomIn = nullptr;
    QPushButton* mZoomOut = nullptr;
    int mFirstPage = 0;
    bool mTwoPages = false;
    /// 0 fits the pages into the window.
    int mZoomStep = 0;
};
