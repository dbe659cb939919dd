#include "app/PXPenwickApp.h"
#include "app/window/PXMainFrame.h"
#include "core/commands/CommandId.h"
#include "document/PWSPDocument.h"
#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigatorPalette.h"
#include "panes/windows/PWThemeCommand.h"
#include "platform/files/PWFile.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/themes/ThemeKeys.h"
#include "tests/app/support/AppTest.h"
#include "views/controls/PXRibbon.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Ribbon : public AppTest {
protected:
    QWidget& Window() { return *App().GetMainFrame().window(); }

    /// The window at a new size, once its layout has settled.
    void ResizeWindow(int width, int height) {
        Window().resize(width, height);
        Idle(50);
    }

    /// The ribbon open in the window shown at that size.
    PXRibbon& ShowRibbonIn(int width, int height) {
        Window().showNormal();
        PXRibbon& ribbon = App().GetMainFrame().GetRibbon();
        ribbon.SetMinimized(false);
        ResizeWindow(width, height);
        return ribbon;
    }

    /// The tabs of the ribbon that scroll at the window's present width.
    std::vector<std::string> TabsThatScroll(PXRibbon& ribbon) {
        auto* tabs = ribbon.findChild<QTabBar*>();
        auto* pages = ribbon.findChild<QStackedWidget*>();
        if (!tabs || !pages)
            return {"no tabs"};
        std::vector<std::string> scrolling;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            Idle(20);
            const auto* page = qobject_cast<const QScrollArea*>(pages->currentWidget());
            if (!page || page->widget()->minimumSizeHint().width() > page->viewport()->width())
                scrolling.push_back(tabs->tabText(tab).toStdString());
        }
        return scrolling;
    }

    /// For each tab, how many of its buttons show their text beside their icon while the tab is open.
    std::vector<int> LabelsShown(PXRibbon& ribbon) {
        auto* tabs = ribbon.findChild<QTabBar*>();
        auto* pages = ribbon.findChild<QStackedWidget*>();
        std::vector<int> shown;
        for (int tab = 0; tabs && pages && tab < pages->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            Idle(20);
            const auto buttons = pages->widget(tab)->findChildren<QToolButton*>();
            shown.push_back(static_cast<int>(
                std::ranges::count(buttons, Qt::ToolButtonTextBesideIcon, &QToolButton::toolButtonStyle)));
        }
        return shown;
    }
};

/// Set PENWICK_PICTURES to a folder to keep a picture of the window.
void KeepPicture(QWidget& window, const QString& name) {
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        window.grab().save(folder + "/" + name + ".png");
}

TEST_F(Ribbon, EveryTabFitsAWindowSixteenHundredPixelsWide) {
    PXRibbon& ribbon = ShowRibbonIn(1600, 1000);
    ASSERT_TRUE(ribbon.isVisible());
    EXPECT_THAT(TabsThatScroll(ribbon), testing::IsEmpty());
}

TEST_F(Ribbon, TheWidthShowingEveryTabIsTheLeastAtWhichEveryLabelShowsAndNoTabScrolls) {
    QWidget& window = Window();
    PXRibbon& ribbon = ShowRibbonIn(2400, 900);
    const std::vector<int> whole = LabelsShown(ribbon);
    const int width = ribbon.MeasureWidthShowingEveryTab();
    ResizeWindow(width, 900);
    ASSERT_EQ(ribbon.width(), width);
    KeepPicture(window, "Ribbon at its width");
    EXPECT_THAT(TabsThatScroll(ribbon), testing::IsEmpty());
    EXPECT_EQ(LabelsShown(ribbon), whole);
    ResizeWindow(width - 1, 900);
    EXPECT_THAT(TabsThatScroll(ribbon), testing::IsEmpty()) << "a little narrower, a group shows icons alone";
    EXPECT_NE(LabelsShown(ribbon), whole);
    EXPECT_EQ(ribbon.MeasureWidthShowingEveryTab(), width) << "measured with every label, whatever is shown";
}

TEST_F(Ribbon, InAWindowOf1280PixelsNoTabScrollsAndEveryButtonKeepsItsName) {
    // A screen 2560 pixels wide at twice the scale.
    QWidget& window = Window();
    PXRibbon& ribbon = ShowRibbonIn(1280, 800);
    ASSERT_EQ(ribbon.width(), 1280);
    KeepPicture(window, "Ribbon at 1280");
    EXPECT_THAT(TabsThatScroll(ribbon), testing::IsEmpty());
    std::vector<std::string> unnamed;
    for (const QToolButton* button : ribbon.findChildren<QToolButton*>()) {
        if (button->defaultAction() && (button->text().isEmpty() || button->toolTip().isEmpty()))
            unnamed.push_back(button->defaultAction()->iconText().toStdString());
    }
    EXPECT_THAT(unnamed, testing::IsEmpty()) << "a button shown as its icon alone is named, and says so in a tip";
    // Wider again, the labels come back.
    ResizeWindow(2400, 900);
    const std::vector<int> whole = LabelsShown(ribbon);
    ResizeWindow(1280, 800);
    ResizeWindow(2400, 900);
    EXPECT_EQ(LabelsShown(ribbon), whole);
}

TEST_F(Ribbon, TheNavigatorDockedBesideTheScriptTakesNoWidthFromTheRibbon) {
    QWidget& window = Window();
    PXRibbon& ribbon = ShowRibbonIn(1600, 1000);
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
    Idle(100);
    const QDockWidget* dock = dynamic_cast<PXCustomNavWindow&>(*PWNavigatorPalette::GetInstance()).GetController().GetDock();
    ASSERT_TRUE(dock && dock->isVisible() && !dock->isFloating());
    KeepPicture(window, "Ribbon above the Navigator");
    EXPECT_EQ(ribbon.width(), window.width());
    EXPECT_THAT(TabsThatScroll(ribbon), testing::IsEmpty());
    ASSERT_TRUE(Run(CommandId::ShowCustomNavigator));
}

TEST_F(Ribbon, InAWindowTooNarrowForItsGroupsTheWheelScrollsThemEitherWay) {
    PXRibbon& ribbon = ShowRibbonIn(480, 700);
    auto* pages = ribbon.findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    auto* page = qobject_cast<QScrollArea*>(pages->currentWidget());
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the groups scroll at this width";
    const QPoint middle = page->viewport()->rect().center();
    const auto turn = [&](QPoint angle) {
        QWheelEvent wheel(middle, page->viewport()->mapToGlobal(middle), {}, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(page->viewport(), &wheel);
    };
    turn({0, -120});
    const int down = bar->value();
    EXPECT_GT(down, 0) << "turned down, towards the groups on the right";
    turn({0, 120});
    EXPECT_EQ(bar->value(), 0);
    turn({-120, 0});
    EXPECT_EQ(bar->value(), down) << "a sideways wheel as well";
    for (int step = 0; step < 100 && bar->value() < bar->maximum(); ++step)
        turn({0, -120});
    EXPECT_EQ(bar->value(), bar->maximum());
    // The last group's right edge comes into sight.
    const QList<QWidget*> shown = page->widget()->findChildren<QWidget*>();
    int right = 0;
    for (const QWidget* child : shown)
        right = std::max(right, child->geometry().right());
    EXPECT_LE(right - bar->value(), page->viewport()->width());
}

TEST(FirstWindow, IsWideEnoughForTheRibbonWithinTheScreenItsFrameIncluded) {
    struct Case {
        QSize room;
        int ribbon;
        QMargins frame;
        QSize first;
    };
    const QMargins frame(5, 28, 5, 5);
    const Case cases[] = {
        {{1920, 1080}, 1590, {}, {1590, 900}},    {{1600, 1000}, 1590, {}, {1590, 900}},
        {{1280, 960}, 1590, {}, {1280, 900}},     {{800, 500}, 1590, {}, {800, 500}},
        {{1920, 1080}, 900, {}, {1180, 900}},     {{1920, 1080}, 0, {}, {1180, 900}},
        {{1920, 1080}, 1590, frame, {1590, 900}}, {{1590, 1000}, 1590, frame, {1580, 900}},
        {{800, 500}, 1590, frame, {790, 467}},    {{8, 20}, 1590, frame, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PXMainFrame::ChooseFirstSize(c.room, c.ribbon, c.frame), c.first)
            << c.room.width() << "x" << c.room.height() << ", ribbon " << c.ribbon << ", frame " << c.frame.left()
            << "," << c.frame.top();
    }
}

/// Whether each column of the picture holds a pixel far from the colour of its top left corner.
std::vector<bool> FindInkedColumns(const QImage& picture) {
    const int ground = qGray(picture.pixel(0, 0));
    std::vector<bool> inked(picture.width(), false);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height() && !inked[x]; ++y)
            inked[x] = std::abs(qGray(picture.pixel(x, y)) - ground) > 30;
    }
    return inked;
}

/// The blank pixels between the icon of a button and its text; -1 for a button without both. The icon's picture says
/// how far its first inked column lies inside it, and the text starts at the first inked column past the picture.
int MeasureRoomBeforeText(const QToolButton& button) {
    const QImage shown = const_cast<QToolButton&>(button).grab().toImage();
    const double ratio = shown.devicePixelRatio();
    const std::vector<bool> inked = FindInkedColumns(shown);
    // The icon's picture on the button's ground, so that its faint edges count as they do on the button.
    const QPixmap picture = button.icon().pixmap(button.iconSize(), ratio);
    QImage onGround(picture.size(), QImage::Format_RGB32);
    onGround.fill(shown.pixel(0, 0));
    QPainter(&onGround).drawPixmap(0, 0, picture);
    const std::vector<bool> icon = FindInkedColumns(onGround);
    const auto first = std::ranges::find(inked, true);
    const auto iconFirst = std::ranges::find(icon, true);
    const auto iconStart = first - (iconFirst - icon.begin());
    const int iconWidth = static_cast<int>(icon.size());
    if (first == inked.end() || iconFirst == icon.end() || iconStart < inked.begin() ||
        inked.end() - iconStart <= iconWidth)
        return -1;
    const auto text = std::find(iconStart + iconWidth, inked.end(), true);
    const auto iconEnd =
        std::find(std::make_reverse_iterator(iconStart + iconWidth), std::make_reverse_iterator(first), true);
    if (text == inked.end())
        return -1;
    return qRound((text - iconEnd.base()) / ratio);
}

TEST_F(Ribbon, EveryButtonWithItsTextBesideItsIconLeavesTheRoomTheOthersDoBetweenThem) {
    PXRibbon& ribbon = ShowRibbonIn(2400, 900);
    auto* tabs = ribbon.findChild<QTabBar*>();
    auto* pages = ribbon.findChild<QStackedWidget*>();
    ASSERT_TRUE(tabs && pages);
    std::vector<std::pair<std::string, int>> rooms;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        Idle(20);
        for (const QToolButton* button : pages->widget(tab)->findChildren<QToolButton*>()) {
            const bool labelled = button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull();
            // A checked button's frame would be taken for its icon.
            if (!labelled || button->isChecked() || !button->isVisible())
                continue;
            rooms.emplace_back(button->text().toStdString(), MeasureRoomBeforeText(*button));
        }
    }
    ASSERT_GT(rooms.size(), 20U);
    std::map<int, int> counts;
    for (const auto& [name, room] : rooms)
        ++counts[room];
    const int usual = std::ranges::max_element(counts, {}, &std::pair<const int, int>::second)->first;
    ASSERT_GT(usual, 2);
    std::vector<std::string> cramped;
    for (const auto& [name, room] : rooms) {
        if (room < usual - 1)
            cramped.push_back(fmt::format("{}: {}", name, room));
    }
    EXPECT_THAT(cramped, testing::IsEmpty()) << "the usual room is " << usual << " pixels";
}

TEST_F(Ribbon, EveryButtonHasAnIconByDayAndByNight) {
    QWidget& window = *App().GetMainFrame().window();
    PXRibbon& ribbon = App().GetMainFrame().GetRibbon();
    window.resize(1600, 1000);
    ribbon.findChild<QTabBar*>()->setCurrentIndex(4);
    for (const char* theme : {PWThemeIdConstants::kFileMode, PWThemeIdConstants::kNightMode}) {
        PWThemeCommand(theme).Execute();
        Idle(20);
        KeepPicture(window, QString("Ribbon - %1").arg(theme));
        std::vector<std::string> bare;
        for (const QToolButton* button : ribbon.findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->icon().isNull())
                bare.push_back(button->defaultAction()->iconText().toStdString());
        }
        EXPECT_THAT(bare, testing::IsEmpty()) << theme;
    }
}

/// The drop-down that names the element at the caret.
QComboBox& FindElementList(PXRibbon& ribbon) {
    for (QComboBox* list : ribbon.findChildren<QComboBox*>()) {
        if (list->accessibleName() == "Change Element To")
            return *list;
    }
    throw std::runtime_error("no element list");
}

/// What the element list said as the window first showed.
class FirstShowWatch final : public QObject {
public:
    explicit FirstShowWatch(PXMainFrame& window) : QObject(&window), mWindow(window) {
        setObjectName("first show");
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &mWindow && event->type() == QEvent::Show && !shown)
            shown = FindElementList(mWindow.GetRibbon()).currentText().toStdString();
        return false;
    }
    std::optional<std::string> shown;

private:
    PXMainFrame& mWindow;
};

/// A start that restores the workspace: a script whose first paragraph is action.
class RibbonAtStart : public AppTest {
protected:
    RibbonAtStart()
        : AppTest([this] {
              const auto script = std::make_shared<PWSPDocument>();
              FillScript(*script->GetScript(), {{"Action", "Rain on the glass."}, {"Scene Heading", "INT. KITCHEN"}});
              const std::string path = folder.Path("Kitchen.pwx");
              script->SaveToFile(PWFile(PWFileSpec(path)));
              PWAppPrefs::GetAppPrefs().SetRememberWorkspace(true);
              PWPreference().Save("WorkspaceFile1", path);
              new FirstShowWatch(App().GetMainFrame());
          }) {}
};

// The list named no element until the script was clicked: the window showed, and took the keyboard, before the
// script it opened was there, and the list heard of the script only from input that a slow start may never see.
TEST_F(RibbonAtStart, TheElementListNamesTheCaretsElementAsTheWindowFirstShows) {
    const auto* watch = App().GetMainFrame().findChild<FirstShowWatch*>("first show");
    ASSERT_TRUE(watch && watch->shown);
    EXPECT_EQ(*watch->shown, "Action");
    EXPECT_EQ(FindElementList(App().GetMainFrame().GetRibbon()).currentText().toStdString(), "Action");
}

// A change made while a dialog is open shows once the dialog closes, though it closed with no key or click.
TEST_F(Ribbon, AnElementChangedUnderADialogShowsOnceTheDialogCloses) {
    Load({{"Scene Heading", "INT. KITCHEN"}});
    Idle(200);
    QComboBox& list = FindElementList(App().GetMainFrame().GetRibbon());
    ASSERT_EQ(list.currentText().toStdString(), "Scene Heading");
    QDialog dialog(&App().GetMainFrame());
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(Run(CommandId::Action));
        Idle(300);
        dialog.reject();
    });
    dialog.exec();
    Idle(300);
    EXPECT_EQ(list.currentText().toStdString(), "Action");
}

/// What the status bar's element pane says.
std::string StatusElement(PXMainFrame& window) {
    for (QLabel* pane : window.statusBar()->findChildren<QLabel*>()) {
        if (pane->accessibleDescription() == "Current element")
            return pane->text().toStdString();
    }
    return "no pane";
}

// Each way of changing the caret's element shows in the list as it does in the status bar. Keys go where the focus
// is: an element taken from the list hands the keys back to the script, so that its shortcuts work at once.
TEST_F(Ribbon, TheElementListFollowsEveryKindOfElementChange) {
    PXMainFrame& window = App().GetMainFrame();
    window.GetRibbon().SetMinimized(false);
    Load({{"Action", "Rain on the glass."}});
    Idle(200);
    QComboBox& list = FindElementList(window.GetRibbon());
    ASSERT_EQ(list.currentText().toStdString(), "Action");
    Editor().setFocus();
    Press(QKeySequence("Ctrl+End"));

    const auto keys = [](const QKeySequence& sequence) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keySequence(focus, sequence);
    };
    // From the keyboard: Alt+Down opens the list, the arrows walk to the element and Enter takes it.
    const auto choose = [&](const char* name) {
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
        Idle(50);
        ASSERT_TRUE(list.view()->isVisible());
        const int index = list.findText(name);
        ASSERT_GE(index, 0) << name;
        while (list.view()->currentIndex().row() < index)
            QTest::keyClick(list.view(), Qt::Key_Down);
        while (list.view()->currentIndex().row() > index)
            QTest::keyClick(list.view(), Qt::Key_Up);
        QTest::keyClick(list.view(), Qt::Key_Return);
    };
    const struct {
        const char* change;
        std::function<void()> make;
        const char* element;
    } changes[] = {
        {"shortcut", [&] { keys(QKeySequence("Ctrl+6")); }, "Transition"},
        {"shortcut back", [&] { keys(QKeySequence("Ctrl+2")); }, "Action"},
        {"Enter", [&] { keys(QKeySequence(Qt::Key_Return)); }, "Action"},
        {"Tab on a blank line", [&] { keys(QKeySequence(Qt::Key_Tab)); }, "Character"},
        {"the list", [&] { choose("Transition"); }, "Transition"},
        {"shortcut after the list", [&] { keys(QKeySequence("Ctrl+1")); }, "Scene Heading"},
        {"the list again", [&] { choose("Dialogue"); }, "Dialogue"},
        {"Tab after the list", [&] { keys(QKeySequence(Qt::Key_Tab)); }, "Parenthetical"},
    };
    for (const auto& [change, make, element] : changes) {
        make();
        Idle(300);
        EXPECT_EQ(StatusElement(window), element) << change;
        EXPECT_EQ(list.currentText().toStdString(), element) << change;
    }
    EXPECT_EQ(QApplication::focusWidget(), &Editor());
    KeepPicture(window, "element-list");
}

} // namespace
