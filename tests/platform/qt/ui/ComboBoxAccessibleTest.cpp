#include "platform/qt/ui/PXComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ComboBoxAccessible : public ::testing::Test {
protected:
    ComboBoxAccessible() {
        PXComboBoxAccessible::Install();
        auto* column = new QVBoxLayout(&window);
        column->addWidget(label);
        column->addWidget(list);
        list->addItems({"75%", "100%", "150%"});
        list->setCurrentIndex(0);
    }

    [[nodiscard]] QAccessibleInterface& Read(QWidget* control) {
        return *QAccessible::queryAccessibleInterface(control);
    }

    QWidget window;
    QLabel* label = new QLabel("&Zoom:");
    QComboBox* list = new QComboBox;
};

TEST_F(ComboBoxAccessible, AListReadsByItsOwnNameOrItsLabelsAndHoldsItsChoiceAsItsValue) {
    QAccessibleInterface& read = Read(list);
    EXPECT_EQ(read.role(), QAccessible::ComboBox);
    EXPECT_EQ(read.text(QAccessible::Name), "75%") << "with no name and no label it reads as its choice, as before";
    label->setBuddy(list);
    EXPECT_EQ(read.text(QAccessible::Name), "Zoom") << "its label's words, without mnemonic and colon";
    list->setAccessibleName("Zoom level");
    EXPECT_EQ(read.text(QAccessible::Name), "Zoom level");
    EXPECT_EQ(read.text(QAccessible::Value), "75%");
    EXPECT_EQ(read.text(QAccessible::Description), "75%") << "the bus carries the choice as the description";
    list->setCurrentIndex(2);
    EXPECT_EQ(read.text(QAccessible::Name), "Zoom level");
    EXPECT_EQ(read.text(QAccessible::Value), "150%");
    EXPECT_EQ(read.text(QAccessible::Description), "150%");
    list->setToolTip("Zoom level");
    EXPECT_EQ(read.text(QAccessible::Description), "150%") << "a tip that says the name again is not heard twice";
    list->setToolTip("How large the cards show");
    EXPECT_EQ(read.text(QAccessible::Description), "How large the cards show");
}

TEST_F(ComboBoxAccessible, ItsChildrenAreTheListThatDropsDownAndTheFieldOfAListThatIsTypedIn) {
    QAccessibleInterface& read = Read(list);
    ASSERT_EQ(read.childCount(), 1);
    EXPECT_EQ(read.child(0)->object(), list->view());
    EXPECT_EQ(read.indexOfChild(read.child(0)), 0);
    EXPECT_EQ(read.child(0)->parent(), &read) << "the dropped-down list leads back to the combo box";
    EXPECT_EQ(read.focusChild(), nullptr);

    list->setEditable(true);
    list->setEditText("120%");
    ASSERT_EQ(read.childCount(), 2);
    EXPECT_EQ(read.child(1)->object(), list->lineEdit());
    EXPECT_EQ(read.indexOfChild(read.child(1)), 1);
    EXPECT_EQ(read.focusChild(), read.child(1)) << "the keyboard is in the field";
    EXPECT_EQ(read.text(QAccessible::Value), "120%");
}

TEST_F(ComboBoxAccessible, PressingItOpensAndClosesItsList) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface& read = Read(list);
    ASSERT_NE(read.actionInterface(), nullptr);
    EXPECT_TRUE(read.actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    read.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    read.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
}

} // namespace
