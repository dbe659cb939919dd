#include "dialogs/printing/PXPreviewView.h"

#include "dialogs/controls/PXForm.h"
#include "document/PWSPDocument.h"
#include "platform/print/PWPrintContextImp.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/graphics/PXGraphicsImp.h"
#include "platform/themes/PWThemes.h"
#include "printing/PWPrintStateSnapshot.h"
#include "printing/script/PWPrintScript.h"

#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QWheelEvent>
#include <cmath>
#include <optional>

namespace {

/// Around the pages and between them, in points.
constexpr int kGap = 18;
constexpr int kLastZoomStep = 3;
constexpr double kZoomPerStep = 1.4;
constexpr double kShareOfScreen = 0.85;

/// One sheet of paper at the origin of a painter that counts in points.
class SheetContext : public PWNullPrintContextImp {
public:
    SheetContext(QPainter& painter, const PWRect& paper) : mPainter(painter), mPaper(paper) {}

    PWGraphics CreateGraphics() override { return PWGraphics(std::make_shared<PXGraphicsImp>(mPainter)); }
    PWRect GetPageRect() const override { return mPaper; }
    /// As a printer's context: the whole of the job's paper.
    PWRect GetPrintableRect() const override { return mPaper; }

private:
    QPainter& mPainter;
    PWRect mPaper;
};

QSizeF GetSpreadSize(const PWRect& paper, int pages) {
    return QSizeF(pages * (paper.width + kGap) + kGap, paper.height + 2 * kGap);
}

QImage DrawSpread(const PWPrintObject& job, int first, int last, double scale) {
    const PWRect paper = job.GetPaperRect();
    QImage image((GetSpreadSize(paper, last - first + 1) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const PWGraphics::PrintRenderingScope asOnPaper;
    for (int page = first; page <= last; ++page) {
        painter.setTransform(QTransform::fromScale(scale, scale).translate(kGap + (page - first) * (paper.width + kGap), kGap));
        painter.setClipRect(ToQRect(paper));
        SheetContext sheet(painter, paper);
        job.PrintPage(sheet, page);
    }
    return image;
}

} // namespace

PXPreviewView::PXPreviewView(PWEngineDocument& document) : PXPreviewView(&document, nullptr, "Print Preview") {}

PXPreviewView::PXPreviewView(JobMaker makeJob, const std::string& title)
    : PXPreviewView(nullptr, std::move(makeJob), title) {}

PXPreviewView::PXPreviewView(PWEngineDocument* document, JobMaker makeJob, const std::string& title)
    : PXDialog(QString::fromStdString(title), Buttons::Close), mDocument(document), mMakeJob(std::move(makeJob)),
      mView(new QScrollArea), mSheets(new QLabel), mPageLabel(new QLabel) {
    QPalette ground = mView->palette();
    ground.setColor(QPalette::Window, ToQColor(PWThemes::GetInstance().GetColor(themes::kBackgroundColor)));
    mView->setPalette(ground);
    mView->setAlignment(Qt::AlignCenter);
    mView->setWidget(mSheets);
    mView->installEventFilter(this);
    mView->viewport()->installEventFilter(this);
    NameControl(*mView, "Pages");
    NameControl(*mPageLabel, "Pages shown");

    AddButtons();
    auto* rows = static_cast<QBoxLayout*>(layout());
    rows->setStretch(0, 0);
    rows->insertWidget(1, mView, 1);
    const int height = static_cast<int>(screen()->availableSize().height() * kShareOfScreen);
    resize(height, height);
}

void PXPreviewView::AddButtons() {
    const auto step = [this] { return mTwoPages ? 2 : 1; };
    mPrevious = MakeButton("Pre&v Page", [this, step] { Turn(-step()); });
    mNext = MakeButton("&Next Page", [this, step] { Turn(step()); });
    mZoomIn = MakeButton("Zoom &In", [this] { Zoom(1); });
    mZoomOut = MakeButton("Zoom &Out", [this] { Zoom(-1); });
    QCheckBox* twoPages = MakeCheck("&Two Pages", mTwoPages);
    connect(twoPages, &QCheckBox::clicked, [this] { ShowPages(); });
    connect(new QShortcut(Qt::Key_PageUp, this), &QShortcut::activated, mPrevious, &QPushButton::click);
    connect(new QShortcut(Qt::Key_PageDown, this), &QShortcut::activated, mNext, &QPushButton::click);

    GetForm().AddRow({}, {mPrevious, mNext, mZoomIn, mZoomOut, twoPages, mPageLabel});
    AddButton("&Print...", [this] { accept(); });
}

void PXPreviewView::Turn(int pages) {
    mFirstPage = std::max(mFirstPage + pages, 0);
    ShowPages();
    mView->ensureVisible(0, 0);
}

void PXPreviewView::Zoom(int steps) {
    mZoomStep += steps;
    ShowPages();
}

/// The job lasts only while the pages are drawn, so that the windows behind keep the look of the screen.
void PXPreviewView::ShowPages() {
    std::optional<PWPrintStateSnapshot> wholeDocument;
    if (mDocument)
        wholeDocument.emplace(*mDocument);
    const std::unique_ptr<PWPrintObject> job = CreatePrintObject();
    mPageCount = job->GetPageCount();
    // A job that has lost pages since, as when scenes go, shows its last one.
    mFirstPage = std::max(std::min(mFirstPage, mPageCount - 1), 0);
    const int last = std::min(mFirstPage + (mTwoPages ? 1 : 0), mPageCount - 1);
    if (last < mFirstPage) {
        mSheets->clear();
        mPageLabel->setText(QStringLiteral("No pages"));
        for (QPushButton* button : {mPrevious, mNext})
            button->setEnabled(false);
        return;
    }

    const QSizeF spread = GetSpreadSize(job->GetPaperRect(), mTwoPages ? 2 : 1);
    const QSize room = mView->maximumViewportSize().shrunkBy({1, 1, 1, 1}).expandedTo({kGap, kGap});
    const double fit = std::min(room.width() / spread.width(), room.height() / spread.height());
    QImage image = DrawSpread(*job, mFirstPage, last, fit * std::pow(kZoomPerStep, mZoomStep) * devicePixelRatio());
    image.setDevicePixelRatio(devicePixelRatio());
    mSheets->setPixmap(QPixmap::fromImage(image));
    mSheets->adjustSize();

    const std::string first = job->GetPageLabel(mFirstPage);
    const std::string through = job->GetPageLabel(last) == first ? "" : " through " + job->GetPageLabel(last);
    mPageLabel->setText(ToQString(first + through));
    mPrevious->setEnabled(mFirstPage > 0);
    mNext->setEnabled(last + 1 < job->GetPageCount());
    mZoomIn->setEnabled(mZoomStep < kLastZoomStep);
    mZoomOut->setEnabled(mZoomStep > 0);
}

std::unique_ptr<PWPrintObject> PXPreviewView::CreatePrintObject() const {
    if (mMakeJob)
        return mMakeJob();
    if (auto* script = dynamic_cast<PWSPDocument*>(mDocument)) {
        return std::make_unique<PWPrintScript>(*script, "", PWPrintSettings::GetPrintSettings().titlePage,
                                               PWSPText::OutputState{.printing = true});
    }
    return std::make_unique<PWPrintEngineObject>(*mDocument->GetText(), "");
}

bool PXPreviewView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mView && event->type() == QEvent::Resize)
        ShowPages();
    // While the pages fit the window there is nothing to scroll, so the wheel turns them as the buttons do.
    if (watched == mView->viewport() && event->type() == QEvent::Wheel && mZoomStep == 0)
        return TurnByWheel(static_cast<QWheelEvent&>(*event));
    return PXDialog::eventFilter(watched, event);
}

bool PXPreviewView::TurnByWheel(const QWheelEvent& wheel) {
    constexpr int kNotch = 120;
    mWheelTurn += wheel.angleDelta().y();
    for (; mWheelTurn <= -kNotch; mWheelTurn += kNotch) {
        if (mNext->isEnabled())
            mNext->click();
    }
    for (; mWheelTurn >= kNotch; mWheelTurn -= kNotch) {
        if (mPrevious->isEnabled())
            mPrevious->click();
    }
    return true;
}
