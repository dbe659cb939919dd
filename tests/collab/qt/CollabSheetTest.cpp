#include "collab/qt/PXCollabPropertySheet.h"
#include "document/PWSPDocument.h"
#include "platform/qt/ui/PXTabBarAccessible.h"
#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <utility>
#include <vector>
#include <gmock/gmock.h>

namespace {

class CollabSheetTest : public testing::Test {
protected:
    static QLineEdit* Field(const PXCollabPropertySheet& sheet, int page, const QString& name) {
        for (QLineEdit* field : sheet.findChild<QTabWidget*>()->widget(page)->findChildren<QLineEdit*>())
            if (field->accessibleName() == name)
                return field;
        return nullptr;
    }
    static void PressOk(const PXCollabPropertySheet& sheet, int page) {
        sheet.findChild<QTabWidget*>()->widget(page)->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    static QStringList Listed(const PXCollabPropertySheet& sheet) {
        QStringList items;
        const auto* scripts = sheet.findChild<QComboBox*>();
        for (int index = 0; index < scripts->count(); ++index)
            items << scripts->itemText(index);
        return items;
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    TemporaryFolder folder;
};

TEST_F(CollabSheetTest, HostListsOpenScriptsThenRecentFilesOnceAndHostsTheChosenOne) {
    const auto open = std::make_shared<PWSPDocument>();
    const std::string openPath = folder.Path("Last Post.pwx");
    const std::string recent = folder.Path("Draft.pwx");
    std::ofstream(openPath) << "x";
    std::ofstream(recent) << "x";
    PXCollabScriptSource source;
    source.openScripts = [&] { return std::vector<PXCollabScriptSource::OpenScript>{{open, "Last Post", openPath}}; };
    source.recentFiles = [&] { return std::vector<std::string>{openPath, recent, folder.Path("Gone.pwx")}; };
    source.activeScript = [&] { return open; };

    PXCollabPropertySheet sheet(source, "Ann");
    sheet.open();
    EXPECT_EQ(Listed(sheet), QStringList({"Open...", "New from Template...", "Last Post", "Draft.pwx"}));
    EXPECT_EQ(sheet.GetSelectedScript(), open);
    PressOk(sheet, 0);
    EXPECT_EQ(sheet.result(), PXCollabPropertySheet::kHosted);
    EXPECT_EQ(sheet.GetUserName(), "Ann");
}

TEST_F(CollabSheetTest, ItsRowOfTabsReadsByTheSheetsNameWhicheverPageShows) {
    PXTabBarAccessible::Install();
    PXCollabPropertySheet sheet(PXCollabScriptSource{}, "Ann");
    sheet.open();
    auto& pages = *sheet.findChild<QTabWidget*>();
    for (const int page : {0, 1}) {
        pages.setCurrentIndex(page);
        const QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(pages.tabBar());
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->text(QAccessible::Name).toStdString(), "Collaborate") << page;
    }
}

TEST_F(CollabSheetTest, HostWithoutAScriptOrJoinWithoutAnIdStaysOpen) {
    PXCollabPropertySheet sheet(PXCollabScriptSource{}, "Ann");
    sheet.open();
    EXPECT_EQ(Listed(sheet), QStringList({"Open...", "New from Template..."}));
    PressOk(sheet, 0);
    PressOk(sheet, 1);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), 0);
}

TEST_F(CollabSheetTest, JoinKeepsTheSessionIdInCapitalsAndDecodesEscapes) {
    PXCollabPropertySheet sheet(PXCollabScriptSource{}, "Bob");
    sheet.open();
    QLineEdit* id = Field(sheet, 1, "Session ID");
    ASSERT_NE(id, nullptr);
    QTest::keyClicks(id, "ab%2dcd");
    EXPECT_EQ(id->text(), "AB%2DCD");
    PressOk(sheet, 1);
    EXPECT_EQ(sheet.result(), PXCollabPropertySheet::kJoined);
    EXPECT_EQ(sheet.GetSessionId(), "AB-CD");
    EXPECT_EQ(sheet.GetUserName(), "Bob");
}

TEST_F(CollabSheetTest, EnterPressesTheOkOfThePageShown) {
    const auto open = std::make_shared<PWSPDocument>();
    PXCollabScriptSource source;
    source.openScripts = [&] { return std::vector<PXCollabScriptSource::OpenScript>{{open, "Last Post", ""}}; };
    source.activeScript = [&] { return open; };
    for (const int page : {0, 1}) {
        PXCollabPropertySheet sheet(source, "Ann");
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        sheet.findChild<QTabWidget*>()->setCurrentIndex(page);
        QLineEdit* name = Field(sheet, page, "Your name");
        if (page == 1)
            QTest::keyClicks(Field(sheet, 1, "Session ID"), "ab12");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(sheet.result(), page == 0 ? PXCollabPropertySheet::kHosted : PXCollabPropertySheet::kJoined) << page;
    }
}

// The keys start in the field to fill: the name while there is none, else on the Join page the session ID.
TEST_F(CollabSheetTest, EachPageStartsTheKeysInTheFieldToFill) {
    for (const std::string name : {"", "Ann"}) {
        PXCollabPropertySheet sheet({}, name);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        EXPECT_EQ(QApplication::focusWidget(), Field(sheet, 0, "Your name")) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), Field(sheet, 1, name.empty() ? "Your name" : "Session ID")) << name;
    }
}

TEST_F(CollabSheetTest, EveryFieldShowsALabelThatFocusesItAndKeepsItsSpokenName) {
    PXCollabPropertySheet sheet(PXCollabScriptSource{}, "Ann");
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto* pages = sheet.findChild<QTabWidget*>();
    const std::vector<std::pair<int, std::vector<std::pair<QString, QString>>>> expected{
        {0, {{"Your name", "Your name:"}, {"Script to host", "Script to host:"}}},
        {1, {{"Your name", "Your name:"}, {"Session ID", "Session ID:"}}}};
    for (const auto& [page, fields] : expected) {
        pages->setCurrentIndex(page);
        QWidget* shown = pages->widget(page);
        for (const auto& [spoken, label] : fields) {
            QWidget* field = nullptr;
            for (QWidget* child : shown->findChildren<QWidget*>())
                if (child->accessibleName() == spoken &&
                    (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child)))
                    field = child;
            ASSERT_NE(field, nullptr) << spoken.toStdString();
            const QLabel* visible = nullptr;
            for (const QLabel* candidate : shown->findChildren<QLabel*>())
                if (candidate->buddy() == field)
                    visible = candidate;
            ASSERT_NE(visible, nullptr) << spoken.toStdString();
            EXPECT_TRUE(visible->isVisible());
            EXPECT_EQ(visible->text().remove('&'), label);
            // The label stands level with its field, to its left.
            const QRect labelAt(visible->mapTo(shown, QPoint(0, 0)), visible->size());
            const QRect fieldAt(field->mapTo(shown, QPoint(0, 0)), field->size());
            EXPECT_LE(labelAt.right(), fieldAt.left());
            EXPECT_TRUE(labelAt.top() < fieldAt.bottom() && fieldAt.top() < labelAt.bottom());
        }
    }
}

} // namespace
