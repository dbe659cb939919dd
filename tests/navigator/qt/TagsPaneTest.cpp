#include "navigator/qt/PXNavTagsPane.h"

#include "navigator/qt/PXNavTagListDelegate.h"

#include "navigator/qt/PXCustomNavWindow.h"
#include "navigator/shell/PWNavigator.h"
#include "script/PWScript.h"
#include "script/elements/ElementType.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <QApplication>
#include <QTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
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

TEST_F(TagsPane, ListsTheCategoriesUnderAllAndAddsAndRenamesThem) {
    PXNavTagsPane pane;
    EXPECT_EQ(Items(*pane.GetCategoryList()), (Strings{"All", "Props", "Wardrobe"}));
    dialogs.inputs = {"Sound"};
    pane.AddCategoryAsked();
    EXPECT_EQ(Items(*pane.GetCategoryList()), (Strings{"All", "Props", "Wardrobe", "Sound"}));
    // The first category's row edits it too.
    dialogs.inputs = {"Objects"};
    pane.RenameCategoryRow(1);
    EXPECT_NE(Tags().FindCategoryByName("Objects", false), nullptr);
    EXPECT_EQ(Tags().FindCategoryByName("Props", false), nullptr);
    const std::size_t asked = dialogs.inputRequests.size();
    pane.RenameCategoryRow(0);
    EXPECT_EQ(dialogs.inputRequests.size(), asked);
}

TEST_F(TagsPane, TheScenesPanelKeepsItsTagsShownWithThePanel) {
    QMainWindow main;
    PXCustomNavWindow window(pw::navigator::v2::PWNavigator::GetInstance());
    window.DockInto(main);
    main.show();
    window.Show();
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
    for (PXTagItemTable* list : pane.findChildren<PXTagItemTable*>())
        parts.push_back(list);
    for (QWidget* part : parts) {
        const QRect inPane(part->mapTo(&pane, QPoint(0, 0)), part->size());
        EXPECT_TRUE(pane.rect().contains(inPane)) << part->accessibleName().toStdString();
    }
}
