// The preview of a print job of no document: paging through it, and a job that has no pages or loses some.

#include "dialogs/printing/PXPreviewView.h"
#include "platform/print/PWPrintContextImp.h"
#include "printing/PWPrintObject.h"
#include "tests/platform/support/FakePlatform.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// Pages of a letter sheet that record which were drawn and on how much paper.
class CountedPages : public PWPrintObject {
public:
    CountedPages(int pages, std::vector<int>& drawn, PWRect& printable)
        : mPages(pages), mDrawn(drawn), mPrintable(printable) {}

    [[nodiscard]] int GetPageCount() const override { return mPages; }
    [[nodiscard]] PWRect GetPaperRect() const override { return PWRect::FromSize(0, 0, 612, 792); }
    [[nodiscard]] std::string GetPageLabel(int index) const override { return std::to_string(index + 1); }
    void PrintPage(PWPrintContextImp& context, int index) const override {
        mDrawn.push_back(index);
        mPrintable = context.GetPrintableRect();
    }

protected:
    [[nodiscard]] std::string GetJobName() const override { return "pages"; }

private:
    int mPages;
    std::vector<int>& mDrawn;
    PWRect& mPrintable;
};

class PreviewViewTest : public testing::Test {
protected:
    [[nodiscard]] PXPreviewView::JobMaker Maker() {
        return [this] { return std::make_unique<CountedPages>(pages, drawn, printable); };
    }

    static QPushButton* Button(QWidget& window, const QString& text) {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    const FakePlatform platform;
    int pages = 3;
    std::vector<int> drawn;
    PWRect printable;
};

TEST_F(PreviewViewTest, PagesTurnWithTheButtonsAndTheKeysAndStopAtEitherEnd) {
    PXPreviewView preview(Maker(), "Print Preview");
    preview.show();
    // The keys are shortcuts of the window, which work while it is the active one.
    QApplication::setActiveWindow(&preview);
    QPushButton* previous = Button(preview, "Pre&v Page");
    QPushButton* next = Button(preview, "&Next Page");
    ASSERT_TRUE(previous && next);
    EXPECT_EQ(preview.GetPageCount(), 3);
    EXPECT_EQ(preview.GetFirstPage(), 0);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(printable, PWRect::FromSize(0, 0, 612, 792)) << "a page is drawn as on the whole of its paper";

    next->click();
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.GetFirstPage(), 2);
    EXPECT_EQ(drawn.back(), 2);
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.GetFirstPage(), 1);
    EXPECT_TRUE(previous->isEnabled() && next->isEnabled());
}

/// Turns the wheel over the pages by the given eighths of a degree.
void Wheel(QWidget& pages, int delta) {
    const QPointF middle = QRectF(pages.rect()).center();
    QWheelEvent wheel(middle, pages.mapToGlobal(middle), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pages, &wheel);
}

TEST_F(PreviewViewTest, TheWheelTurnsThePagesWhileTheyFitAndScrollsThemWhenZoomed) {
    pages = 4;
    PXPreviewView preview(Maker(), "Print Preview");
    preview.show();
    auto* view = preview.findChild<QScrollArea*>();
    ASSERT_TRUE(view);
    Wheel(*view->viewport(), -120);
    EXPECT_EQ(preview.GetFirstPage(), 1);
    Wheel(*view->viewport(), -60);
    EXPECT_EQ(preview.GetFirstPage(), 1) << "half a notch waits for the other half";
    Wheel(*view->viewport(), -60);
    Wheel(*view->viewport(), -360);
    EXPECT_EQ(preview.GetFirstPage(), 3) << "the last page stops the wheel";
    Wheel(*view->viewport(), 120);
    EXPECT_EQ(preview.GetFirstPage(), 2);

    Button(preview, "Zoom &In")->click();
    Wheel(*view->viewport(), -120);
    EXPECT_EQ(preview.GetFirstPage(), 2);
}

TEST_F(PreviewViewTest, AJobThatLosesPagesShowsItsLastAndOneWithoutPagesSaysSo) {
    PXPreviewView preview(Maker(), "Print Preview");
    preview.show();
    Button(preview, "&Next Page")->click();
    Button(preview, "&Next Page")->click();
    pages = 1;
    Button(preview, "Zoom &In")->click();
    EXPECT_EQ(preview.GetFirstPage(), 0);
    EXPECT_EQ(drawn.back(), 0);

    pages = 0;
    drawn.clear();
    Button(preview, "Zoom &Out")->click();
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(Button(preview, "&Next Page")->isEnabled());
    EXPECT_FALSE(Button(preview, "Pre&v Page")->isEnabled());
    bool said = false;
    for (const QLabel* label : preview.findChildren<QLabel*>())
        said = said || label->text() == "No pages";
    EXPECT_TRUE(said);
}

} // namespace
