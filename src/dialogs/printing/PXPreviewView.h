#pragma once

#include "dialogs/controls/PXDialog.h"

#include <functional>
#include <memory>

class PWEngineDocument;
class PWPrintObject;
class QLabel;
class QScrollArea;
class QWheelEvent;

/// Shows the pages of a print job as they print, one or two at a time: a document's, or the cards of a script's
/// scenes. Run answers true when the user asks to print.
class PXPreviewView : public PXDialog {
public:
    /// Makes the job afresh for each picture, so that it is gone while the preview only shows.
    using JobMaker = std::function<std::unique_ptr<PWPrintObject>()>;

    /// The document must be in page view.
    explicit PXPreviewView(PWEngineDocument& document);
    /// A job of no document; the title names what is shown.
    PXPreviewView(JobMaker makeJob, const std::string& title);

    /// The first page shown, counted from 0.
    [[nodiscard]] int GetFirstPage() const { return mFirstPage; }
    [[nodiscard]] int GetPageCount() const { return mPageCount; }

private:
    void AddButtons();
    void Turn(int pages);
    void Zoom(int steps);
    void ShowPages();
    [[nodiscard]] std::unique_ptr<PWPrintObject> CreatePrintObject() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// One page, or one pair, a notch; the rest of a notch waits for the next event.
    bool TurnByWheel(const QWheelEvent& wheel);

    PXPreviewView(PWEngineDocument* document, JobMaker makeJob, const std::string& title);

    /// Null for a job of no document.
    PWEngineDocument* mDocument;
    JobMaker mMakeJob;
    QScrollArea* mView;
    QLabel* mSheets;
    QLabel* mPageLabel;
    QPushButton* mPrevious = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mZoomIn = nullptr;
    QPushButton* mZoomOut = nullptr;
    int mFirstPage = 0;
    int mPageCount = 0;
    bool mTwoPages = false;
    /// 0 fits the pages into the window.
    int mZoomStep = 0;
    /// Wheel turns not yet a whole notch, in eighths of a degree.
    int mWheelTurn = 0;
};
