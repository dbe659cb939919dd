#include "navigator/qt/PXCellText.h"
#include "navigator/qt/PXDynamicTable.h"
#include "navigator/qt/PXDynamicTableCellDelegate.h"

#include "core/color/PWColorUtils.h"
#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"
#include "navigator/delegates/PWSceneDynamicTableDelegate.h"
#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"
#include "script/cast/PWTraitManager.h"
#include "script/elements/ElementType.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/navigator/support/NavigatorTest.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QShortcut>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Delegate = PWCharactersDynamicTableDelegate;

class CellEditors : public NavigatorTest {
protected:
    CellEditors() {
        OpenParagraphs({{kSceneHeadingElementName, "INT. KITCHEN - NIGHT"},
                        {kCharacterElementName, "MARA"},
                        {kDialogueElementName, "Coffee?"},
                        {kCharacterElementName, "TOM"},
                        {kDialogueElementName, "Black."}});
        Script().GetTraitManager().AddTrait("Role");
        Script().GetTraitManager().SetTraitValue(PWTraitAttribute("Extra"), "Role", "TOM");
    }
    ~CellEditors() override { view.reset(); }

    void Show(std::unique_ptr<PWDynamicTable> made) {
        table = std::move(made);
        table->InitializeColumns();
        table->ReloadRows();
        view = std::make_unique<PXDynamicTable>(*table);
        view->resize(700, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void ShowCharacters() {
        Show(std::make_unique<PWDynamicTable>("Char", std::make_unique<Delegate>()));
        table->AddColumn(table->GetDelegate()->MakeColumn("Role "));
        table->ColumnsChanged();
        table->ReloadRows();
    }
    QModelIndex Cell(const std::string& key, const std::string& column) const {
        return view->model()->index(table->FindRowByKey(key), table->GetColumnIndex(column));
    }
    /// Opens the cell's editor as a click on its selected row does.
    QWidget* Edit(const QModelIndex& index) {
        view->setCurrentIndex(index);
        view->edit(index);
        return QApplication::focusWidget();
    }
    void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(widget, key, modifiers);
    }

    std::unique_ptr<PWDynamicTable> table;
    std::unique_ptr<PXDynamicTable> view;
};

TEST_F(CellEditors, ATraitCellOffersItsValuesTakesTypingAndCommitsOnEnter) {
    ShowCharacters();
    QWidget* focused = Edit(Cell("MARA", "Role "));
    auto* box = qobject_cast<QComboBox*>(focused) ? qobject_cast<QComboBox*>(focused)
                                                   : qobject_cast<QComboBox*>(focused->parentWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->itemText(0).toStdString(), "Extra");
    EXPECT_TRUE(table->AreUpdatesDeferred());
    box->setEditText(QStringLiteral("Lead"));
    Press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Script().GetTraitManager().GetTraitValue("MARA", "Role"), "Lead");
    EXPECT_FALSE(table->AreUpdatesDeferred());
    EXPECT_EQ(view->model()->data(Cell("MARA", "Role ")).toString().toStdString(), "Lead");
    EXPECT_TRUE(document->IsModified());
}

TEST_F(CellEditors, AVoiceCellListsTheActorsWithoutTyping) {
    ShowCharacters();
    auto* box = qobject_cast<QComboBox*>(Edit(Cell("TOM", "Voice")));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->itemText(0).toStdString(), "None");
    EXPECT_EQ(box->itemText(box->count() - 1).toStdString(), "Configure...");
}

TEST_F(CellEditors, AColourCellListsTheColoursAndStoresTheChosenOne) {
    ShowCharacters();
    auto* box = qobject_cast<QComboBox*>(Edit(Cell("TOM", "Highlight Color")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(box->count() - 1).toStdString(), "Custom...");
    box->setCurrentIndex(2);
    const std::string chosen = box->itemData(2).toString().toStdString();
    Press(box, Qt::Key_Return);
    const PWCharacterHighlight* highlight = Text().GetData().highlights.Find("TOM");
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(PWColorUtils::GetHEXStringFromColor(highlight->color), chosen);
}

TEST_F(CellEditors, ACheckBoxCellTicksTheHighlight) {
    ShowCharacters();
    const QModelIndex index = Cell("MARA", "Highlight Dialogues");
    EXPECT_TRUE(view->model()->flags(index) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(view->model()->setData(index, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(Text().GetData().highlights.Find("MARA")->highlighted);
    EXPECT_EQ(view->model()->data(Cell("MARA", "Highlight Dialogues"), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(CellEditors, AnUnchangedTextIsNotCommittedAndReadOnlyCellsHaveNoEditor) {
    ShowCharacters();
    document->SetModified(false);
    QWidget* editor = Edit(Cell("TOM", "Character"));
    ASSERT_NE(qobject_cast<QTextEdit*>(editor), nullptr);
    Press(editor, Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(document->IsModified());
    table->AddColumn(table->GetDelegate()->MakeColumn("Dialogues"));
    table->ColumnsChanged();
    EXPECT_FALSE(view->model()->flags(Cell("TOM", "Dialogues")) & Qt::ItemIsEditable);
}

TEST_F(CellEditors, StyledTextKeepsItsRunsBothWays) {
    PWFontDesc bold;
    bold.SetAllValid(false);
    bold.SetStyle(PWStyleBits::Bold);
    bold.SetValidStyles(PWStyleBits::Bold);
    const PWAttributedString text("Dark night", {{PWGenericRange<int>(0, 4), bold}});
    QTextDocument document;
    PXCellText::Fill(document, text);
    const PWAttributedString back = PXCellText::Read(document);
    EXPECT_EQ(back.GetText(), "Dark night");
    ASSERT_EQ(back.GetAttr().size(), 1U);
    EXPECT_EQ(back.GetAttr()[0].first, PWGenericRange<int>(0, 4));
    EXPECT_EQ(back.GetAttr()[0].second.GetStyle() & PWStyleBits::Bold, PWStyleBits::Bold);
    EXPECT_EQ(PXCellText::Normalized(back), back);
}

TEST_F(CellEditors, ASceneTitleIsTypedInOneLine) {
    Show(std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>()));
    table->AddColumn(table->GetDelegate()->MakeColumn("Title"));
    table->ColumnsChanged();
    table->ReloadRows();
    QWidget* editor = Edit(view->model()->index(0, table->GetColumnIndex("Title")));
    ASSERT_NE(qobject_cast<QTextEdit*>(editor), nullptr);
    QTest::keyClicks(editor, "Breakfast");
    Press(editor, Qt::Key_Return);
    EXPECT_EQ(Script().GetScene(0).GetAttributedTitle().GetText(), "Breakfast");
}

TEST_F(CellEditors, AHeadingTypedInLowerCaseShowsInCapitalsAsInTheScriptAndTypingInItWritesCapitals) {
    OpenParagraphs({{kSceneHeadingElementName, "int. kitchen - night"}, {kActionElementName, "Rain."}});
    Show(std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>()));
    for (const char* title : {"Script", "Title"}) {
        if (table->GetColumnIndex(title) < 0)
            table->AddColumn(table->GetDelegate()->MakeColumn(title));
    }
    table->ColumnsChanged();
    table->ReloadRows();
    const QModelIndex heading = view->model()->index(0, table->GetColumnIndex("Script"));
    const QModelIndex title = view->model()->index(0, table->GetColumnIndex("Title"));
    EXPECT_EQ(heading.data(Qt::FontRole).value<QFont>().capitalization(), QFont::AllUppercase);
    EXPECT_EQ(heading.data(Qt::DisplayRole).toString(), "int. kitchen - night") << "the text stays as typed";
    EXPECT_EQ(title.data(Qt::FontRole).value<QFont>().capitalization(), QFont::MixedCase);

    QWidget* editor = Edit(heading);
    ASSERT_NE(qobject_cast<QTextEdit*>(editor), nullptr);
    EXPECT_EQ(editor->font().capitalization(), QFont::AllUppercase);
    Press(editor, Qt::Key_End);
    QTest::keyClicks(editor, " later");
    EXPECT_EQ(qobject_cast<QTextEdit*>(editor)->toPlainText(), "int. kitchen - night LATER");
    Press(editor, Qt::Key_Return);
    EXPECT_EQ(Script().GetScene(0).GetAttributedHeading().GetText(), "INT. KITCHEN - NIGHT LATER");
}

TEST_F(CellEditors, TypingOnACellReplacesItsTextAndF2AddsToItBeforeTheWindowsOwnF2) {
    Show(std::make_unique<PWDynamicTable>("Sc", std::make_unique<PWSceneDynamicTableDelegate>()));
    table->AddColumn(table->GetDelegate()->MakeColumn("Title"));
    table->ColumnsChanged();
    table->ReloadRows();
    // The window's own F2, as the main window's Next Bookmark is.
    int bookmarks = 0;
    QShortcut next(QKeySequence(Qt::Key_F2), view.get());
    QObject::connect(&next, &QShortcut::activated, [&] { ++bookmarks; });
    const QModelIndex title = view->model()->index(0, table->GetColumnIndex("Title"));
    view->setFocus();
    view->setCurrentIndex(title);

    // The first key opens the editor, which takes the others.
    QTest::keyClick(view.get(), 'D');
    QTest::keyClicks(QApplication::focusWidget(), "awn");
    Press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Script().GetScene(0).GetAttributedTitle().GetText(), "Dawn");
    view->setCurrentIndex(title);
    QTest::keyClick(view.get(), 'D');
    QTest::keyClicks(QApplication::focusWidget(), "usk");
    Press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Script().GetScene(0).GetAttributedTitle().GetText(), "Dusk") << "typing on a cell appended";

    view->setCurrentIndex(title);
    QTest::keyClick(view.get(), Qt::Key_F2);
    ASSERT_TRUE(view->IsEditingCell()) << "F2 did not open the cell";
    EXPECT_EQ(bookmarks, 0);
    QTest::keyClicks(QApplication::focusWidget(), " light");
    Press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Script().GetScene(0).GetAttributedTitle().GetText(), "Dusk light");
    // Outside an editable cell F2 is the window's again.
    view->setCurrentIndex(view->model()->index(0, table->GetColumnIndex("Page")));
    QTest::keyClick(view.get(), Qt::Key_F2);
    EXPECT_EQ(bookmarks, table->GetColumnIndex("Page") >= 0 ? 1 : 0);
}

TEST_F(CellEditors, ACharacterGlyphTogglesPresenceButNotASpeaker) {
    EXPECT_EQ(PXDynamicTableCellDelegate::ToggledPresence(PWSceneDynamicTableDelegate::kSpeaking), std::nullopt);
    EXPECT_EQ(PXDynamicTableCellDelegate::ToggledPresence(PWSceneDynamicTableDelegate::kNotSpeaking), 0.0F);
    EXPECT_EQ(PXDynamicTableCellDelegate::ToggledPresence(PWSceneDynamicTableDelegate::kAbsent),
              PWSceneDynamicTableDelegate::kNotSpeaking);
}

} // namespace
