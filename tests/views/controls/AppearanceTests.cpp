#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "tests/views/support/ProgramLook.h"
#include "views/controls/PXAppearance.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

/// How far apart two colours are, the largest of the channels' differences from 0 to 255.
int Distance(const QColor& one, const QColor& other) {
    return std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                     std::abs(one.blue() - other.blue())});
}

/// How far the pixel of the area that stands out most from the ground stands out: for a handle, its outline.
int Prominence(const QImage& image, const QRect& area, const QColor& ground) {
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, Distance(image.pixelColor(x, y), ground));
    return most;
}

/// The program's look in the theme of the test, and the theme there was before afterwards.
class DisabledLook : public ProgramLook, public testing::WithParamInterface<const char*> {
protected:
    DisabledLook() {
        PWThemes::GetInstance().SetCurrentTheme(GetParam());
        PXAppearance::Apply();
    }
    ~DisabledLook() override { PWThemes::GetInstance().SetCurrentTheme(mTheme); }

private:
    std::string mTheme = PWThemes::GetInstance().GetCurrentThemeName();
};

TEST_P(DisabledLook, ADisabledSlidersHandleIsGreyedIntoTheWindow) {
    QWidget window;
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 4);
    slider->setValue(2);
    slider->setTickPosition(QSlider::TicksBelow);
    (new QVBoxLayout(&window))->addWidget(slider);
    window.resize(240, 60);
    window.show();

    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_All;
    const auto part = [&](QStyle::SubControl control) {
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, control, slider).intersected(slider->rect());
    };
    // The handle below the groove: the groove's highlight, which greyed already, shows through its corners.
    const QRect groove = part(QStyle::SC_SliderGroove);
    QRect handle = part(QStyle::SC_SliderHandle);
    handle.setTop(groove.bottom() + 2);
    ASSERT_TRUE(handle.isValid());

    const QColor ground = window.palette().color(QPalette::Window);
    const int enabled = Prominence(window.grab(slider->geometry()).toImage(), handle, ground);
    slider->setEnabled(false);
    const int disabled = Prominence(window.grab(slider->geometry()).toImage(), handle, ground);
    EXPECT_GT(enabled, 40) << "an enabled handle is drawn";
    EXPECT_LE(disabled, enabled * 2 / 3) << "a disabled one fades visibly towards the window";
    EXPECT_GT(disabled, 10) << "but is still there";
}

INSTANTIATE_TEST_SUITE_P(Themes, DisabledLook,
                         testing::Values(PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

/// The mean lightness, from 0 to 1, of the inked pixels of an icon at that size.
double InkLightness(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > 128) {
                sum += pixel.lightnessF();
                ++inked;
            }
    return inked ? sum / inked : -1;
}

class ThemeChange : public ProgramLook {
protected:
    ~ThemeChange() override {
        PWThemes::GetInstance().SetCurrentTheme(mTheme);
        PXAppearance::Apply();
    }

private:
    std::string mTheme = PWThemes::GetInstance().GetCurrentThemeName();
};

TEST_F(ThemeChange, AFieldsClearButtonTakesTheIconsOfTheThemeChosenSinceItWasMade) {
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kFileMode);
    PXAppearance::Apply();
    QLineEdit field;
    field.setClearButtonEnabled(true);
    const auto clearIcon = [&] {
        const auto* clear = field.findChild<QAction*>("_q_qlineeditclearaction");
        return clear ? clear->icon() : QIcon();
    };
    const double byDay = InkLightness(clearIcon(), 16);
    ASSERT_GE(byDay, 0) << "the theme has a clear icon";
    EXPECT_LT(byDay, 0.5);

    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kNightMode);
    PXAppearance::Apply();
    EXPECT_GT(InkLightness(clearIcon(), 16), 0.5) << "a light icon on the night's dark field";
}

// A change of theme makes a field's clear button anew, which lost the name that the field had given it: the
// Navigator's Search read as an unnamed button on the bus once the night was chosen.
TEST_F(ThemeChange, AFieldsClearButtonKeepsItsNameThroughAChangeOfTheme) {
    QLineEdit field;
    field.setClearButtonEnabled(true);
    const auto clearButtons = [&] { return field.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly); };
    ASSERT_FALSE(clearButtons().isEmpty());
    for (QAbstractButton* clear : clearButtons())
        clear->setAccessibleName("Clear the search");
    for (const char* theme : {PWThemeIdConstants::kNightMode, PWThemeIdConstants::kFileMode}) {
        PWThemes::GetInstance().SetCurrentTheme(theme);
        PXAppearance::Apply();
        ASSERT_FALSE(clearButtons().isEmpty()) << theme;
        for (const QAbstractButton* clear : clearButtons())
            EXPECT_EQ(clear->accessibleName().toStdString(), "Clear the search") << theme;
    }
}

// The float and close buttons of a docked window, the Navigator's, were the style's small bitmaps: blurred at twice
// the scale, and dark on the night's title bar.
TEST_F(ThemeChange, ADockedWindowsButtonsAreDrawnForTheDensityInTheThemesInk) {
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemes::GetInstance().SetCurrentTheme(theme);
        PXAppearance::Apply();
        QDockWidget dock("Navigator");
        for (const char* name : {"qt_dockwidget_floatbutton", "qt_dockwidget_closebutton"}) {
            const auto* button = dock.findChild<QAbstractButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->icon().pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32)) << name << " in " << theme;
            const double ink = InkLightness(button->icon(), 16);
            ASSERT_GE(ink, 0) << name;
            EXPECT_EQ(ink > 0.5, theme == std::string(PWThemeIdConstants::kNightMode)) << name << " in " << theme;
        }
    }
}

} // namespace
