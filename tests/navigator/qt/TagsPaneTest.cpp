#include "navigator/qt/PXNavTagsPane.h"

#include "dialogs/tags/PXTagCategoryDlg.h"

#include "navigator/qt/PXNavTagListDelegate.h"

#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/shell/PWNavigator.h"
#include "platform/files/PWFile.h"
#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "tests/navigator/qt/DockedNavigator.h"
#include "tests/navigator/support/NavigatorTest.h"
#include "tests/platform/support/ChosenPath.h"
#include "tests/core/support/Descendants.h"
#include "tests/core/support/NextPopupMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

/// The labels of a list's rows, as its title column shows them.
Strings Items(const PXTagItemTable& list) {
    Strings items;
    const auto& columns = list.GetColumnNames();
    const int title = static_cast<int>(std::ranges::find(columns, list.GetTitle()) - columns.begin());
    for (int row = 0; row < list.model()->rowCount(); ++row)
        items.push_back(list.model()->index(row, title).data().toString().toStdString());
    return items;
}

class TagsPane : public NavigatorTest {
protected:
    TagsPane() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"}, {kActionElementName, "A cup."}});
        Tags().RemoveAll();
        Tags().CreateCategory("Props", {});
        Tags().CreateCategory("Wardrobe", {});
    }
    [[nodiscard]] PWTagManager& Tags() { return Script().AccessTagManager(); }
};

/// Has `work` fill in and end the category dialog that is about to open.
void OnNextCategoryDialog(const std::function<void(PXTagCategoryDlg&)>& work) {
    QTimer::singleShot(0, [work] { work(dynamic_cast<PXTagCategoryDlg&>(*QApplication::activeModalWidget())); });
}

template <class Control>
Control& Named(const QWidget& window, const QString& name) {
    for (Control* control : window.findChildren<Control*>()) {
        if (control->accessibleName() == name || control->property("text").toString().remove('&') == name)
            return *control;
    }
    throw std::runtime_error("There is no control " + name.toStdString());
}

TEST_F(TagsPane, ListsTheCategoriesUnderAllAndAddsAndEditsThemWithTheirLook) {
    PXNavTagsPane pane;
    EXPECT_EQ(Items(*pane.GetCategoryList()), (Strings{"All", "Props", "Wardrobe"}));
    QString title;
    OnNextCategoryDialog([&](PXTagCategoryDlg& dialog) {
        title = dialog.windowTitle();
        Named<QLineEdit>(dialog, "Category Name").setText(" Sound ");
        Named<QCheckBox>(dialog, "Bold").setChecked(true);
        dialog.accept();
    });
    pane.AddCategoryAsked();
    EXPECT_EQ(title, "New Category");
    EXPECT_EQ(Items(*pane.GetCategoryList()), (Strings{"All", "Props", "Wardrobe", "Sound"}));
    const PWTagCategory* sound = Tags().FindCategoryByName("Sound", false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->AccessFontDesc().GetStyle() & PWStyleBits::All, PWStyleBits::Bold);
    EXPECT_EQ(sound->AccessFontDesc().GetBackColor(), PWColor::kWhite) << "a new category is highlighted in white";

    // A name that another category has is refused, and the dialog stays for another.
    QStringList refusals;
    OnNextCategoryDialog([&](PXTagCategoryDlg& dialog) {
        Named<QLineEdit>(dialog, "Category Name").setText("wardrobe");
        dialog.accept();
        refusals << (dialog.isVisible() ? "stays" : "closed");
        Named<QLineEdit>(dialog, "Category Name").setText("Objects");
        Named<QCheckBox>(dialog, "Italic").setChecked(true);
        dialog.accept();
    });
    pane.RenameCategoryRow(1);
    EXPECT_EQ(refusals, QStringList{"stays"});
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, "Duplicate category");
    const PWTagCategory* objects = Tags().FindCategoryByName("Objects", false);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->AccessFontDesc().GetStyle() & PWStyleBits::All, PWStyleBits::Italic);
    EXPECT_EQ(Tags().FindCategoryByName("Props", false), nullptr);
    EXPECT_EQ(Items(*pane.GetCategoryList())[1], "Objects");

    // "All" is no category: nothing opens for it.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    pane.RenameCategoryRow(0);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(TagsPane, TheFileToImportCategoriesFromIsAskedForByTheProgramsOwnChooser) {
    PXNavTagsPane pane;
    auto chooser = std::make_unique<ChosenPath>("/scripts/Other.pwx");
    const ChosenPath& asked = *chooser;
    {
        const PWScopedInstance<PWCommonDialogFactory> files(std::move(chooser));
        const std::shared_ptr<PWFile> chosen = pane.ChooseImportFile();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetFullPath(), "/scripts/Other.pwx");
        EXPECT_EQ(asked.titles, Strings{"Choose File"});
    }
    const PWScopedInstance<PWCommonDialogFactory> cancelled(std::make_unique<ChosenPath>(""));
    EXPECT_EQ(pane.ChooseImportFile(), nullptr);
}

TEST_F(TagsPane, ANewCategoryIsScrolledIntoSight) {
    for (int index = 0; index < 40; ++index)
        Tags().CreateCategory("Category " + std::to_string(index), {});
    PXNavTagsPane pane;
    pane.resize(400, 240);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    PXTagItemTable& categories = *pane.GetCategoryList();
    const auto shown = [&categories](int row) {
        return categories.visualRect(categories.model()->index(row, 0)).intersects(categories.viewport()->rect());
    };
    ASSERT_FALSE(shown(categories.model()->rowCount() - 1));
    OnNextCategoryDialog([](PXTagCategoryDlg& dialog) {
        Named<QLineEdit>(dialog, "Category Name").setText("Sound");
        dialog.accept();
    });
    pane.AddCategoryAsked();
    ASSERT_EQ(Items(categories).back(), "Sound");
    EXPECT_TRUE(shown(categories.model()->rowCount() - 1));
}

TEST_F(TagsPane, TheScenesPanelKeepsItsTagsShownWithThePanel) {
    DockedNavigator docked;
    PXCustomNavWindow& window = docked.window;
    window.SelectPanel("Scenes");
    window.ShowTagsPane(true);
    ASSERT_NE(window.GetTagsPane(), nullptr);
    EXPECT_EQ(window.GetCurrentController(), window.GetTagsPane());
    EXPECT_EQ(pw::navigator::v2::PWNavigator::GetInstance()->GetSelectedPanel()->auxView,
              pw::navigator::v2::AuxView::Tags);
    window.ShowTagsPane(false);
    EXPECT_EQ(window.GetTagsPane(), nullptr);
    pw::navigator::v2::PWNavigator::GetInstance()->SetDelegate(nullptr);
}

} // namespace

TEST_F(TagsPane, ItsListsAndButtonsFitANarrowDockWithoutCrampingAButton) {
    PXNavTagsPane pane;
    // As narrow as the dock is beside a script window on a small screen.
    pane.resize(250, 320);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    EXPECT_LE(pane.width(), 250);
    std::vector<QWidget*> parts{pane.GetCategoryList()};
    const QList<QPushButton*> buttons = pane.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 9);
    for (QPushButton* button : buttons) {
        parts.push_back(button);
        // Its text fits: a glyph button is at least as wide as tall, a worded one as wide as its words ask.
        const int least = button->text().size() == 1 ? button->height() : button->sizeHint().width();
        EXPECT_GE(button->width(), least) << button->text().toStdString();
    }
    for (PXTagItemTable* list : Descendants<PXTagItemTable>(pane))
        parts.push_back(list);
    for (QWidget* part : parts) {
        const QRect inPane(part->mapTo(&pane, QPoint(0, 0)), part->size());
        EXPECT_TRUE(pane.rect().contains(inPane)) << part->accessibleName().toStdString();
    }
}

namespace {

TEST_F(TagsPane, TheListsWorkFromTheKeyboard) {
    PXNavTagsPane pane;
    pane.resize(400, 320);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    PXTagItemTable& categories = *pane.GetCategoryList();
    categories.setFocus();
    categories.setCurrentIndex(categories.model()->index(0, 0));
    QTest::keyClick(&categories, Qt::Key_Down);
    EXPECT_EQ(pane.GetStoredSettings().categoryRow, 1) << "the arrows choose a category";
    // Enter edits the chosen category, as a double click does; on "All" it asks nothing.
    int asked = 0;
    const auto answer = [&asked] {
        QTimer::singleShot(0, [&asked] {
            auto* dialog = dynamic_cast<PXTagCategoryDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++asked;
            Named<QLineEdit>(*dialog, "Category Name").setText("Objects");
            dialog->accept();
        });
    };
    answer();
    QTest::keyClick(&categories, Qt::Key_Return);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(Tags().FindCategoryByName("Objects", false), nullptr);
    QTest::keyClick(&categories, Qt::Key_Up);
    answer();
    QTest::keyClick(&categories, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);

    // The menu key offers what the title's click does.
    const NextPopupMenu menu;
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(4, 4), categories.mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(&categories, &fromKeyboard);
    EXPECT_EQ(menu.offered, QStringList{"&Import Categories..."});
}

TEST_F(TagsPane, TheListsReadAsTablesWithNamedHeaders) {
    PXNavTagsPane pane;
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    for (PXTagItemTable* list : Descendants<PXTagItemTable>(pane)) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_FALSE(table->text(QAccessible::Name).isEmpty());
        ASSERT_NE(table->tableInterface(), nullptr);
        for (int column = 0; column < table->tableInterface()->columnCount(); ++column) {
            const QString header = list->model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
            EXPECT_FALSE(header.trimmed().isEmpty()) << list->accessibleName().toStdString() << " column " << column;
        }
    }
}

} // namespace

namespace {

TEST_F(TagsPane, CtrlTabLeavesTheTableForThePaneUnderIt) {
    QMainWindow main;
    PXCustomNavWindow window(pw::navigator::v2::PWNavigator::GetInstance());
    window.DockInto(main);
    // The main window's own Ctrl+Tab, as its Next Document is.
    int documents = 0;
    QShortcut next(QKeySequence(Qt::CTRL | Qt::Key_Tab), &main);
    QObject::connect(&next, &QShortcut::activated, [&] { ++documents; });
    main.show();
    window.Show();
    window.SelectPanel("Scenes");
    window.ShowTagsPane(true);
    ASSERT_NE(window.GetTagsPane(), nullptr);
    QApplication::setActiveWindow(&main);
    PXDynamicTable* table = window.GetTableView();
    ASSERT_NE(table, nullptr);
    table->setFocus();
    ASSERT_TRUE(table->hasFocus());
    // Tab stays among the cells.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_TRUE(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(window.GetTagsPane()->isAncestorOf(QApplication::focusWidget()))
        << "the keyboard cannot reach the tags under the table";
    EXPECT_EQ(documents, 0);
    pw::navigator::v2::PWNavigator::GetInstance()->SetDelegate(nullptr);
}

} // namespace

namespace {

TEST_F(TagsPane, ADarkCategoryInkIsLightenedOnADarkListButKeptOnALightOne) {
    Tags().CreateCategory("Night", PWFontDesc::TextColor(PWColor(0, 0, 0x8000)));
    PXNavTagsPane pane;
    PXTagItemTable& categories = *pane.GetCategoryList();
    const int row = static_cast<int>(Items(categories).size()) - 1;
    ASSERT_EQ(Items(categories)[static_cast<std::size_t>(row)], "Night");
    const auto ink = [&] {
        return categories.model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    QPalette light = categories.palette();
    light.setColor(QPalette::Base, Qt::white);
    categories.setPalette(light);
    EXPECT_EQ(ink().rgb(), QColor(0, 0, 128).rgb());
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(32, 32, 32));
    categories.setPalette(dark);
    EXPECT_GE(ink().lightness(), 150) << "dark blue on a night list cannot be read";
    EXPECT_EQ(ink().hslHue(), QColor(0, 0, 128).hslHue());
}

} // namespace

TEST_F(TagsPane, ASplitterNarrowerThanTheWordedButtonsWidensRatherThanCutThemOff) {
    // As the Navigator's dock holds it: under the table, in a vertical splitter, the dock narrower than the buttons.
    QWidget dock;
    auto* layout = new QVBoxLayout(&dock);
    auto* splitter = new QSplitter(Qt::Vertical);
    layout->addWidget(splitter);
    splitter->addWidget(new QTableView);
    auto* pane = new PXNavTagsPane;
    splitter->addWidget(pane);
    dock.resize(100, 600);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    QApplication::processEvents();
    int worded = 0;
    for (QPushButton* button : pane->findChildren<QPushButton*>()) {
        if (button->text().size() == 1)
            continue;
        ++worded;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        const QRect inPane(button->mapTo(pane, QPoint(0, 0)), button->size());
        EXPECT_TRUE(pane->rect().contains(inPane)) << button->text().toStdString();
        const QRect inDock(button->mapTo(&dock, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dock.rect().contains(inDock)) << button->text().toStdString();
    }
    EXPECT_EQ(worded, 2);
}

namespace {

TEST_F(TagsPane, ATitleTooLongForItsListEndsInAnEllipsisThatShowsAndTheToolTipHoldsItWhole) {
    PXNavTagsPane pane;
    PXTagDefTable& list = *pane.GetSceneTagList();
    const QString whole = QString::fromStdString(list.GetTitle());
    const int title = static_cast<int>(list.GetColumnNames().size()) - 1;
    const QHeaderView& header = *list.horizontalHeader();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (const int width : {330, 1200}) {
        pane.resize(width, 400);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        QApplication::processEvents();
        const QString shown = list.model()->headerData(title, Qt::Horizontal).toString();
        EXPECT_LE(header.fontMetrics().horizontalAdvance(shown), header.sectionSize(title) - 2 * margin) << width;
        EXPECT_EQ(list.model()->headerData(title, Qt::Horizontal, Qt::ToolTipRole).toString(), whole);
        if (width < 400)
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1))) << shown.toStdString();
        else
            EXPECT_EQ(shown, whole);
    }
}

} // namespace
