#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandActions.h"
#include "views/commands/PXCommandMap.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXRibbon.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

namespace {

/// Every frame of a ribbon, and what a screen reader takes it for.
std::vector<QAccessible::Role> FrameRoles(const PXRibbon& ribbon) {
    std::vector<QAccessible::Role> roles;
    for (QFrame* frame : ribbon.findChildren<QFrame*>()) {
        if (frame->metaObject() == &QFrame::staticMetaObject)
            roles.push_back(QAccessible::queryAccessibleInterface(frame)->role());
    }
    return roles;
}

} // namespace

TEST(RibbonAccessibility, TheLinesBetweenGroupsAndUnderTheRibbonReadAsSeparators) {
    const std::vector<RibbonTab> tabs{
        {"&Home",
         {{"Font", {{RibbonGroup::Form::IconRow, {CommandId::Bold, CommandId::Italic}}}},
          {"Paragraph", {{RibbonGroup::Form::IconRow, {CommandId::Underline}}}}}}};
    QMenu file;
    QMenu all;
    const PXRibbon ribbon(tabs, &file, &all);
    const std::vector<QAccessible::Role> roles = FrameRoles(ribbon);
    // One after each group and one under the ribbon.
    EXPECT_EQ(roles.size(), 3U);
    for (const QAccessible::Role role : roles)
        EXPECT_EQ(role, QAccessible::Separator);
}

namespace {

/// What a screen reader is told of the ribbon's button for the command.
QAccessibleInterface* ButtonOf(const PXRibbon& ribbon, CommandId id) {
    const QString text = PXCommandActions::GetPlainText(FindCommandInfo(id)->text);
    for (QToolButton* button : ribbon.findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return QAccessible::queryAccessibleInterface(button);
    }
    return nullptr;
}

} // namespace

// A greyed command reports "unchecked" where a view greys what means nothing to it, as the board greys Print.
TEST(RibbonAccessibility, OnlyATogglesButtonHasACheckState) {
    const std::vector<RibbonTab> tabs{
        {"&Home",
         {{"File", {{RibbonGroup::Form::Labelled, {CommandId::Print, CommandId::Reformat, CommandId::Bold}}}}}}};
    QMenu file;
    QMenu all;
    PXRibbon ribbon(tabs, &file, &all);
    ribbon.show();

    bool greyed = false;
    PXCommandMap map;
    const auto greyable = [&greyed](PWCommandUIObject& ui) {
        ui.Enable(!greyed);
        if (greyed)
            ui.SetCheck(false);
    };
    map.On(CommandId::Print, [] {}, greyable);
    map.On(CommandId::Reformat, [] {}, greyable);
    map.On(CommandId::Bold, [] {}, [&greyed](PWCommandUIObject& ui) {
        ui.Enable(!greyed);
        ui.SetCheck(false);
    });
    const PWScopedHandler forwarding = PXCommandRouter::Get().AddForwardee(map);

    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "greyed" : "working");
        greyed = grey;
        ribbon.Refresh();
        for (const CommandId id : {CommandId::Print, CommandId::Reformat}) {
            QAccessibleInterface* button = ButtonOf(ribbon, id);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_FALSE(button->state().checkable);
            EXPECT_FALSE(button->state().checked);
        }
        QAccessibleInterface* bold = ButtonOf(ribbon, CommandId::Bold);
        ASSERT_NE(bold, nullptr);
        EXPECT_TRUE(bold->state().checkable);
        EXPECT_FALSE(bold->state().checked);
    }
}
