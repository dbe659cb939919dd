#include "views/controls/PXRibbon.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFrame>
#include <QMenu>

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
