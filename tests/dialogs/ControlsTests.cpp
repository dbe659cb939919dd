#include "dialogs/controls/PXColorPicker.h"
#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXEditableCListCtrl.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/controls/PXOneKeyEditText.h"
#include "dialogs/controls/PXPropertySheet.h"
#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/find/FindControls.h"
#include "tests/platform/support/FakePlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>

namespace {

void Enter(PXMeasurementCtrl& field, const QString& text) {
    field.findChild<QLineEdit*>()->setText(text);
}

TEST(MeasurementField, StepsInTheUnitTypedAndStaysWithinItsBounds) {
    const struct {
        const char* typed;
        int steps;
        const char* expected;
    } cases[] = {{"0.06", 1, "0.125"},     {"3.95", 1, "4"},      {"0", -1, "0"},
                 {"2.5 cm", -1, "2.4 cm"}, {"10 mm", 1, "11 mm"}, {"words", 1, "1.125"}};
    for (const auto& [typed, steps, expected] : cases) {
        PWMeasurement value(1);
        PXMeasurementCtrl field(value, PWMeasurement(0), PWMeasurement(4));
        Enter(field, typed);
        field.stepBy(steps);
        const PWMeasurement wanted{std::string_view(expected)};
        EXPECT_NEAR(value.GetAsInches(), wanted.GetAsInches(), 1e-6) << typed;
        EXPECT_EQ(value.GetUnits(), wanted.GetUnits()) << typed;
    }
}

TEST(MeasurementField, KeepsItsDialogOpenUntilItHoldsALengthInRange) {
    FakePlatform platform;
    PWMeasurement value(1);
    PXDialog dialog("Test");
    auto* field = dialog.GetForm().Add("&Top:", new PXMeasurementCtrl(value, PWMeasurement(0), PWMeasurement(4.0004)));
    for (const char* refused : {"wide", "4.0003"}) {
        Enter(*field, refused);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << refused;
    }
    ASSERT_EQ(platform.dialogs->messages.size(), 2u);
    EXPECT_EQ(platform.dialogs->messages[0].text, "Please enter a valid measurement.");
    EXPECT_TRUE(platform.dialogs->messages[1].text.starts_with("Please limit your measurement between 0"));

    Enter(*field, "4");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(Dialog, OpensTallEnoughForTheLinesOfItsWrappedTextWhereTheScreenHoldsThem) {
    PXPropertySheet sheet("Test");
    auto* page = new PXSheetPage("Page");
    sheet.AddPage(page);
    const int available = sheet.screen()->availableGeometry().height();
    // A tab's page passes no wrapped height up, so a dialog held to its minimum gives its text too few lines.
    QLabel* note = page->GetForm().AddText(QString("These words wrap over several lines of the page. ").repeated(12));
    std::deque<bool> values;
    // More than the two thirds of the screen that Qt would leave it, and less than the whole.
    while (page->sizeHint().height() < available * 3 / 4 && values.size() < 100)
        page->GetForm().AddCheck("Option", values.emplace_back());
    ASSERT_LT(values.size(), 100u) << page->sizeHint().height() << " of " << available;

    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_LE(sheet.height(), available);
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << sheet.height() << " of " << available;
}

TEST(Dialog, ASheetOfTabsOpensOnANamedControlAndTabMeetsNoUnnamedOne) {
    PXPropertySheet sheet("Test");
    for (const char* title : {"First", "Second"}) {
        auto* page = new PXSheetPage(title);
        sheet.AddPage(page);
        static bool value = false;
        page->GetForm().AddCheck(QString("&Option of the %1 page").arg(title), value);
    }
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QStringList walked;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    for (int stop = 0; stop < 10; ++stop) {
        QWidget* at = QApplication::focusWidget();
        const QString name = QAccessible::queryAccessibleInterface(at)->text(QAccessible::Name);
        walked << QString(at->metaObject()->className()) + " " + name;
        EXPECT_FALSE(name.isEmpty()) << "an unnamed " << at->metaObject()->className() << " has the keyboard";
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << walked.join(", ").toStdString();
    // Ctrl+Tab turns the page wherever in the sheet the keyboard is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->currentIndex(), 1);
}

TEST(Dialog, TabReachesEveryButtonOfItsRowWhileOKIsGreyed) {
    // As the Print window has it without a printer: a button of its own beside a greyed OK.
    PXDialog dialog("Test");
    static bool value = false;
    dialog.GetForm().AddCheck("&Option", value);
    dialog.AddButton("&More...", [] {});
    dialog.GetOKButton()->setEnabled(false);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QStringList walked;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    for (int stop = 0; stop < 6; ++stop) {
        QWidget* at = QApplication::focusWidget();
        walked << QAccessible::queryAccessibleInterface(at)->text(QAccessible::Name);
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    // The greyed OK is passed over, and Tab comes back to the form from the last button.
    EXPECT_EQ(walked.join(", ").toStdString(), "Option, More..., Cancel");
}

TEST(Dialog, TabEntersAGroupOfChoicesAtItsCheckedOneFromEitherSide) {
    // As the Print window's revised-pages group opens on a mode kept from the last print.
    for (int checked : {0, 2}) {
        PXDialog dialog("Test");
        static bool before = false;
        static bool after = false;
        int mode = checked;
        QCheckBox* first = dialog.GetForm().AddCheck("&Before", before);
        const std::vector<QRadioButton*> radios = dialog.GetForm().AddRadios({"&One", "&Two", "T&hree"}, mode);
        QCheckBox* last = dialog.GetForm().AddCheck("&After", after);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radios[checked]) << "Tab from before, choice " << checked;
        // Once another choice is taken, Shift+Tab from after the group comes back to that one.
        radios[1]->click();
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), radios[1]) << "Shift+Tab from after, choice " << checked;
        EXPECT_EQ(mode, 1);
        // The arrows still move within the group.
        QTest::keyClick(radios[1], Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), radios[2]);
        EXPECT_EQ(mode, 2);
    }
}

TEST(ColorPicker, OffersTheInitialColourCutToEightBitsAndGivesBackWhatItHolds) {
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    accept.start(10);
    // 500 / 257 is 1.9: cut to 1, where rounding would give 2.
    const PWColor initial(500, 300, 65535);
    EXPECT_EQ(PXColorPicker().PickColor(&initial), PWColor(257, 257, 65535));
    EXPECT_EQ(PXColorPicker().PickColor(nullptr), PWColor(0, 0, 0));
}

TEST(Form, ALabelNamesItsControlAndTheFieldOfAListThatIsTypedIn) {
    QWidget owner;
    auto* form = new PXForm(&owner);
    QComboBox* typed = form->Add("&Word:", MakeTypedChoice());
    typed->setEditText("INT");
    QLineEdit* edit = form->Add("Find &what:", new QLineEdit);
    const auto nameOf = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(nameOf(typed->lineEdit()), "Word");
    EXPECT_EQ(nameOf(edit), "Find what");
}

TEST(OneKeyField, NamesTheKeysOfItsMode) {
    using enum PXOneKeyEditText::Mode;
    const struct {
        PXOneKeyEditText::Mode mode;
        Qt::Key key;
        Qt::KeyboardModifiers held;
        const char* expected;
    } cases[] = {{Key, Qt::Key_Q, {}, "Q"},
                 {Key, Qt::Key_F5, {}, "F5"},
                 {Key, Qt::Key_Exclam, Qt::ShiftModifier, "1"},
                 {Key, Qt::Key_Backspace, {}, ""},
                 {Key, Qt::Key_Left, {}, "7"},
                 {Key, Qt::Key_Comma, {}, "7"},
                 {Character, Qt::Key_Comma, {}, ","},
                 {Character, Qt::Key_Space, {}, "7"},
                 {Combination, Qt::Key_1, Qt::AltModifier, "Ctrl+Alt+1"},
                 {Combination, Qt::Key_F2, Qt::ShiftModifier, "Shift+F2"}};
    for (const auto& [mode, key, held, expected] : cases) {
        PXOneKeyEditText field(mode);
        field.SetKey("7");
        QTest::keyClick(&field, key, held);
        EXPECT_EQ(field.GetKey(), expected);
    }
}

struct OneRow : PXEditableCListDataSource {
    int GetRowCount() const override { return 1; }
    std::string GetCell(int, int column) const override { return cells[column]; }
    EditKind GetEditKind(int, int column) const override { return column == 0 ? EditKind::Text : EditKind::Choice; }
    std::set<std::string> GetChoices(int) const override { return {"a", "b"}; }
    void SetItemText(int, int column, const std::string& text) override { cells[column] = text; }

    std::string cells[2] = {"old", "old"};
};

TEST(EditableList, ReturnCommitsAndEscapeDoesNot) {
    for (const int column : {0, 1}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            OneRow source;
            PXEditableCListCtrl list({"Text", "Choice"}, source);
            list.show();
            list.EditCellText(0, column);
            QWidget* editor = list.indexWidget(list.currentIndex());
            ASSERT_TRUE(editor);
            list.findChild<QLineEdit*>()->setText("new");
            QTest::keyClick(editor, key);
            QCoreApplication::processEvents();
            EXPECT_EQ(source.cells[column], key == Qt::Key_Return ? "new" : "old") << column;
        }
    }
}

struct Corrections : PXEditableCListDataSource {
    int GetRowCount() const override { return 2; }
    std::string GetCell(int row, int column) const override { return cells[row][column]; }
    EditKind GetEditKind(int, int) const override { return EditKind::Text; }
    void SetItemText(int row, int column, const std::string& text) override { cells[row][column] = text; }

    std::string cells[2][2] = {{"teh", "the"}, {"adn", "and"}};
};

TEST(EditableList, TheKeysReachEveryCellOfEveryRow) {
    Corrections source;
    PXEditableCListCtrl list({"Replace", "With"}, source);
    list.show();
    list.setFocus();
    list.SelectItem(0);
    const auto typeInto = [&](const QString& text, Qt::Key leaving, Qt::KeyboardModifiers held = Qt::NoModifier) {
        auto* editor = qobject_cast<QLineEdit*>(list.indexWidget(list.currentIndex()));
        ASSERT_TRUE(editor) << "no cell open at " << list.currentIndex().row() << ", " << list.currentIndex().column();
        editor->setText(text);
        QTest::keyClick(editor, leaving, held);
        QCoreApplication::processEvents();
    };

    QTest::keyClick(&list, Qt::Key_Right);
    QTest::keyClick(&list, Qt::Key_F2);
    typeInto("THE", Qt::Key_Tab);
    EXPECT_EQ(source.cells[0][1], "THE");
    EXPECT_EQ(list.currentIndex().row(), 1) << "Tab after a row's last cell goes on to the next row";
    typeInto("and", Qt::Key_Tab);
    typeInto("AND", Qt::Key_Backtab, Qt::ShiftModifier);
    typeInto("AdN", Qt::Key_Return);
    EXPECT_EQ(source.cells[1][0], "AdN");
    EXPECT_EQ(source.cells[1][1], "AND");

    QTest::keyClick(&list, Qt::Key_Left);
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_EQ(list.currentIndex().column(), 0);
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_F2);
    typeInto("tehh", Qt::Key_Return);
    EXPECT_EQ(source.cells[0][0], "tehh");
}

} // namespace
