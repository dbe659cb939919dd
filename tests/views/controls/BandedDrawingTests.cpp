#include "tests/views/support/ProgramLook.h"
#include "views/controls/PXAppearance.h"
#include "views/controls/PXBandedDrawing.h"
#include "views/controls/PXScrollBarPictures.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Where two images differ, to read beside a failure.
std::string Differences(const QImage& ours, const QImage& theirs) {
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != theirs.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
           std::to_string(first.y());
}

/// Tall and thin, as a scroll bar is: a gradient across it, its edges in lines a pixel wide, and a rounded slider.
void DrawBar(QPainter& painter, const QRect& rect) {
    QLinearGradient across(rect.left(), 0, rect.right(), 0);
    across.setColorAt(0, QColor(210, 212, 216));
    across.setColorAt(1, QColor(240, 240, 242));
    painter.fillRect(rect, across);
    painter.setPen(QColor(120, 120, 130));
    painter.drawLine(QPoint(rect.left() + 1, rect.top() + 1), QPoint(rect.left() + 1, rect.bottom() - 1));
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 200, 160));
    painter.setBrush(QColor(90, 90, 230, 200));
    painter.drawRoundedRect(QRectF(rect.adjusted(3, 17, -3, -rect.height() / 3)), 3.5, 3.5);
}

QImage Blank(const QSize& size, double ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    return image;
}

TEST(BandedDrawing, TheBandsAreThePixelsOfTheDrawingMadeWhole) {
    // Bars starting at several rows, so that the bands' edges cross the lines' ends and the rounded slider at
    // different places.
    for (const double ratio : {1.0, 2.0, 4.0})
        for (int top = 0; top < 7; ++top) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", top " << top);
            const QRect bar(3, top, 15, 601 - top);
            QImage whole = Blank(QSize(40, 640), ratio);
            QImage banded = whole;
            {
                QPainter painter(&whole);
                DrawBar(painter, bar);
            }
            {
                QPainter painter(&banded);
                int bands = 0;
                EXPECT_TRUE(PXBandedDrawing::Draw(painter, bar, [&](QPainter& band, const QRect& area) {
                    EXPECT_LE(area.height() * ratio, PXBandedDrawing::kBandPixels);
                    ++bands;
                    DrawBar(band, bar);
                }));
                EXPECT_GT(bands, 1);
            }
            EXPECT_EQ(banded, whole) << Differences(banded, whole);
        }
}

TEST(BandedDrawing, ADrawingAcrossNoTallerThanABandIsOnePass) {
    const QRect bar(2, 3, 1300, 15);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage whole = Blank(QSize(1310, 20), ratio);
        QImage banded = whole;
        const auto draw = [&](QPainter& painter) {
            painter.fillRect(bar, QColor(220, 222, 226));
            painter.setPen(QColor(120, 120, 130, 180));
            painter.drawRect(bar.adjusted(1, 1, -2, -2));
            painter.drawLine(QPoint(bar.left() + 1, bar.top() + 5), QPoint(bar.right() - 1, bar.top() + 5));
        };
        {
            QPainter painter(&whole);
            draw(painter);
        }
        {
            QPainter painter(&banded);
            std::vector<QRect> bands;
            EXPECT_TRUE(PXBandedDrawing::Draw(painter, bar, [&](QPainter& band, const QRect& area) {
                bands.push_back(area);
                draw(band);
            }));
            EXPECT_EQ(bands, std::vector<QRect>{bar});
        }
        EXPECT_EQ(banded, whole) << Differences(banded, whole);
    }
}

TEST(BandedDrawing, WhereBandEdgesWouldSplitPixelsOrTheDeviceIsNoRasterNothingIsDrawn) {
    const QRect bar(0, 0, 15, 600);
    const auto refused = [&](QPainter& painter) {
        bool drawn = false;
        EXPECT_FALSE(PXBandedDrawing::Draw(painter, bar, [&](QPainter&, const QRect&) { drawn = true; }));
        EXPECT_FALSE(drawn);
    };
    // Half a device pixel apart, or at an odd scale where a widened line's square ends fall on halves.
    for (const double ratio : {1.5, 3.0}) {
        QImage image = Blank(QSize(20, 610), ratio);
        QPainter painter(&image);
        refused(painter);
    }
    QImage image = Blank(QSize(20, 610), 1);
    {
        QPainter painter(&image);
        painter.translate(0.5, 0);
        refused(painter);
        painter.resetTransform();
        painter.setOpacity(0.5);
        refused(painter);
        painter.setOpacity(1);
        bool drawn = false;
        EXPECT_FALSE(PXBandedDrawing::Draw(painter, QRect(0, 0, 15, 20), [&](QPainter&, const QRect&) {
            drawn = true;
        })) << "what fits in one band is drawn by the caller, as it is";
        EXPECT_FALSE(drawn);
    }
    QPicture recording;
    QPainter painter(&recording);
    refused(painter);
}

TEST_F(ProgramLook, ALongScrollBarIsDrawnInBandsWithThePixelsOfFusionsOwnDrawing) {
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        int maximum;
        int value;
        bool enabled;
        bool sliderDown;
    };
    const Case cases[] = {
        {Qt::Vertical, {14, 986}, 27, 0, true, false},      // nearly all slider, at the top
        {Qt::Vertical, {15, 601}, 4000, 4000, true, false}, // a short slider at the bottom
        {Qt::Vertical, {14, 500}, 300, 120, true, true},    // held down
        {Qt::Vertical, {14, 300}, 0, 0, false, false},      // nothing to scroll
        {Qt::Horizontal, {1386, 14}, 700, 350, true, false}, {Qt::Horizontal, {613, 15}, 90, 0, true, false},
    };
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    ASSERT_TRUE(fusion);
    const QPalette night(QColor(52, 54, 58), QColor(40, 41, 45));
    for (const Case& test : cases)
        for (const bool dark : {false, true})
            for (const double ratio : {1.0, 2.0, 1.5, 3.0, 4.0}) {
                SCOPED_TRACE(testing::Message() << test.size.width() << "x" << test.size.height() << ", value "
                                                << test.value << (dark ? ", night" : ", day") << ", ratio " << ratio);
                QScrollBar bar(test.orientation);
                bar.resize(test.size);
                bar.setRange(0, test.maximum);
                bar.setPageStep(std::max(test.size.width(), test.size.height()));
                bar.setValue(test.value);
                bar.setEnabled(test.enabled);
                bar.setSliderDown(test.sliderDown);
                if (dark)
                    bar.setPalette(night);
                // Without the window's ground, so that anything the bands left uncovered would show.
                QImage ours = Blank(test.size, ratio);
                bar.render(&ours, {}, {}, QWidget::DrawChildren);
                bar.setStyle(fusion.get());
                QImage theirs = Blank(test.size, ratio);
                bar.render(&theirs, {}, {}, QWidget::DrawChildren);
                bar.setStyle(nullptr);
                EXPECT_EQ(ours, theirs) << Differences(ours, theirs);
            }
}

TEST_F(ProgramLook, AScrollBarBackToALookItHadIsTheSamePixelsAsFusionsAfterEveryChange) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
    ASSERT_TRUE(fusion);
    const QPalette day = QApplication::palette();
    const QPalette night(QColor(52, 54, 58), QColor(40, 41, 45));
    // A scroll area's bar, with a palette of its own, so that the area's ground can change under it alone.
    QAbstractScrollArea area;
    area.resize(400, 620);
    area.show();
    QScrollBar& bar = *area.verticalScrollBar();
    bar.setPalette(day);
    bar.setRange(0, 500);
    bar.setPageStep(600);
    const auto same = [&](const std::string& step, double ratio = 1) {
        SCOPED_TRACE(step);
        QApplication::processEvents();
        ASSERT_GT(bar.height(), 500);
        QImage ours = Blank(bar.size(), ratio);
        bar.render(&ours, {}, {}, QWidget::DrawChildren);
        bar.setStyle(fusion.get());
        QImage theirs = Blank(bar.size(), ratio);
        bar.render(&theirs, {}, {}, QWidget::DrawChildren);
        bar.setStyle(nullptr);
        EXPECT_EQ(ours, theirs) << Differences(ours, theirs);
    };
    // Each change, and back to the look before it, which the bar had kept.
    const std::pair<std::string, std::function<void(bool)>> changes[] = {
        {"value", [&](bool on) { bar.setValue(on ? 300 : 0); }},
        {"range", [&](bool on) { bar.setMaximum(on ? 2000 : 500); }},
        {"size", [&](bool on) { area.resize(400, on ? 660 : 620); }},
        {"night", [&](bool on) { bar.setPalette(on ? night : day); }},
        {"the area's ground", [&](bool on) { area.setPalette(on ? night : day); }},
        {"disabled", [&](bool on) { bar.setEnabled(!on); }},
        {"held down", [&](bool on) { bar.setSliderDown(on); }},
    };
    same("first");
    for (const auto& [name, change] : changes) {
        change(true);
        same(name);
        change(false);
        same(name + " undone");
    }
    same("twice the scale", 2);
    same("once again");
}

TEST(ScrollBarPictures, ALookComesBackFromItsPictureAndAnyChangeDrawsItAnew) {
    QScrollBar widget(Qt::Vertical);
    widget.resize(14, 600);
    QStyleOptionSlider base;
    base.initFrom(&widget);
    base.orientation = Qt::Vertical;
    base.subControls = QStyle::SC_All;
    base.maximum = 500;
    base.pageStep = 600;
    PXScrollBarPictures pictures;
    // Whether the bar was drawn, rather than laid from a picture, and that the pixels laid are those it drew.
    const auto drawn = [&](const QStyleOptionSlider& bar, double ratio = 1) {
        bool drew = false;
        const QColor colour = QColor::fromRgb(static_cast<QRgb>(0xFF000000U | qHash(bar.sliderPosition + 7 * ratio)));
        QImage image = Blank(bar.rect.size(), ratio);
        QPainter painter(&image);
        EXPECT_TRUE(pictures.Paint(painter, bar, &widget, [&](QPainter& band, const QRect&) {
            drew = true;
            band.fillRect(bar.rect, colour);
        }));
        painter.end();
        EXPECT_EQ(image.pixelColor(3, 3), colour);
        return drew;
    };
    EXPECT_TRUE(drawn(base));
    EXPECT_FALSE(drawn(base)) << "the same look again";
    const std::pair<std::string, std::function<void(QStyleOptionSlider&)>> changes[] = {
        {"value", [](QStyleOptionSlider& bar) { bar.sliderPosition = bar.sliderValue = 40; }},
        {"range", [](QStyleOptionSlider& bar) { bar.maximum = 900; }},
        {"page", [](QStyleOptionSlider& bar) { bar.pageStep = 300; }},
        {"size", [](QStyleOptionSlider& bar) { bar.rect.setHeight(640); }},
        {"palette", [](QStyleOptionSlider& bar) { bar.palette.setColor(QPalette::Button, Qt::darkGray); }},
        {"pointer over", [](QStyleOptionSlider& bar) { bar.state |= QStyle::State_MouseOver; }},
        {"pressed part", [](QStyleOptionSlider& bar) { bar.activeSubControls = QStyle::SC_ScrollBarAddLine; }},
        {"disabled", [](QStyleOptionSlider& bar) { bar.state &= ~QStyle::State_Enabled; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        QStyleOptionSlider changed = base;
        change(changed);
        EXPECT_TRUE(drawn(changed));
        EXPECT_FALSE(drawn(changed));
        EXPECT_FALSE(drawn(base)) << "the first look is still kept";
    }
    EXPECT_TRUE(drawn(base, 2)) << "at twice the scale";
    EXPECT_FALSE(drawn(base, 2));
    EXPECT_EQ(pictures.GetCount(), PXScrollBarPictures::kKept);

    // Past what is kept, the look used longest ago is let go.
    pictures.Clear();
    for (int look = 0; look <= static_cast<int>(PXScrollBarPictures::kKept); ++look) {
        QStyleOptionSlider bar = base;
        bar.sliderPosition = bar.sliderValue = look;
        EXPECT_TRUE(drawn(bar));
    }
    EXPECT_EQ(pictures.GetCount(), PXScrollBarPictures::kKept);
    EXPECT_TRUE(drawn(base)) << "the first look went";
}

} // namespace
