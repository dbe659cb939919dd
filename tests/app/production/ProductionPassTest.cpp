#include "platform/prefs/PWAppPrefs.h"
#include "script/revisions/PWRevisionMgr.h"
#include "tests/app/production/ProductionTest.h"
#include "tests/app/support/PdfReading.h"
#include "views/commands/PXCommandRouter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gmock/gmock.h>

using testing::ContainsRegex;
using testing::HasSubstr;

namespace {

constexpr int kLinesInAPageAndAHalf = 81;

class ProductionPassTest : public ProductionTest {
protected:
    int StartOfSceneOnPage(int page) {
        const PWScript& script = *Document().GetScript();
        return script.GetSceneStart(script.GetSceneIndexAt(Text().GetPageRangeOfLinked(page).start) + 1);
    }

    void StartBlueRevision() {
        Run(CommandId::Revisions, [](QDialog& dialog) {
            OnNextDialog([](QDialog& set) {
                Find<QLineEdit>(set, "Label").setText("Blue 12/26");
                Find<QComboBox>(set, "Page color").setCurrentText("Blue");
                set.accept();
            });
            Click(dialog, "Add...");
            Click(dialog, "Activate Selected");
            dialog.accept();
        });
    }
};

TEST_F(ProductionPassTest, RevisedPagesReachThePDFWithTheirLettersMarksAndName) {
    Load(GenerateScreenplay(120));
    PWStyledText& header = Text().GetHeaderMgr().GetHeaderWorkCopy();
    header.InsertTextAt("  ", PWRangeSpec(0));
    header.InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::ActiveRevision), PWRangeSpec(0), false);
    Text().GetHeaderMgr().SetHeaderText(header);

    Run(CommandId::SceneNumbers, [](QDialog& dialog) { dialog.accept(); });
    dialogs->answers = {DialogResponse::Yes};
    Run(CommandId::LockPages);
    ASSERT_TRUE(Text().GetRevisionMgr().IsRevisionMode());
    StartBlueRevision();

    PutCaret(StartOfSceneOnPage(80));
    const std::string omitted =
        Document().GetScript()->GetScene(Document().GetScript()->GetCurrentSceneIndex()).GetSceneNumber();
    Run(CommandId::OmitScene);
    const int heading = StartOfSceneOnPage(40);
    const std::string page = Text().GetLineLabel(PWTextPosition(heading));
    PutCaret(Text().GetParagraphRange(heading).end - 1);
    for (int line = 0; line < kLinesInAPageAndAHalf; line += 2)
        Type("\nRain.");

    savePaths.push_back(folder.Path("revised.pdf"));
    Run(CommandId::Print, [](QDialog& dialog) {
        Click(dialog, "Revised pages only");
        Find<QAbstractButton>(dialog, "Include title page").setChecked(false);
        Click(dialog, "Print to PDF...");
    });

    const std::vector<PdfPage> pages = ReadPdf(folder.Path("revised.pdf"));
    ASSERT_GE(pages.size(), 3u);
    EXPECT_LE(pages.size(), 6u);
    std::string all;
    for (const PdfPage& lines : pages) {
        const std::string words = GetPageText(lines);
        EXPECT_THAT(words, HasSubstr("Blue 12/26"));
        all += words;
    }
    EXPECT_THAT(all, ContainsRegex("Rain\\. +\\*"));
    EXPECT_THAT(all, HasSubstr(page + "A."));
    EXPECT_THAT(all, ContainsRegex(omitted + " +OMITTED"));
}

TEST_F(ProductionPassTest, LockPagesNamesTheAPagesOnceThePagesAreLockedInTheMenusAndTheRibbon) {
    Load(GenerateScreenplay(4));
    PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
    const bool ribbonWasShown = prefs.GetRibbonShown();
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const bool ribbon : {true, false}) {
            prefs.SetRibbonShown(ribbon);
            shown.push_back(PXCommandRouter::Get().GetState(CommandId::LockPages).text.value_or(""));
        }
        prefs.SetRibbonShown(ribbonWasShown);
        return shown;
    };
    EXPECT_THAT(texts(), testing::ElementsAre("Lock Pages", "&Lock Pages"));
    dialogs->answers = {DialogResponse::No, DialogResponse::Yes};
    Run(CommandId::LockPages);
    EXPECT_THAT(texts(), testing::ElementsAre("Lock \"A\" Pages", "&Lock \"A\" Pages"));
}

TEST_F(ProductionPassTest, AdjustLockedPageMovesTheParagraphToTheChosenPage) {
    Load(GenerateScreenplay(4));
    EXPECT_FALSE(Run(CommandId::AdjustLockedPage));
    dialogs->answers = {DialogResponse::No, DialogResponse::Yes};
    Run(CommandId::LockPages);
    const int paragraph = Text().GetParagraphRange(Text().GetPageRangeOfLinked(1).start + 400).end;
    PutCaret(paragraph);

    Run(CommandId::AdjustLockedPage, [](QDialog& dialog) {
        auto& pages = *dialog.findChild<QListWidget*>();
        pages.setCurrentItem(pages.findItems("3", Qt::MatchExactly).value(0));
        dialog.accept();
    });
    EXPECT_EQ(Text().GetLineLabel(PWTextPosition(paragraph)), "3");
}

} // namespace
