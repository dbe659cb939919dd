#include "app/startup/WindowServices.h"
#include "dialogs/printing/PXFormatAssistantDialog.h"
#include "dialogs/printing/PXPrintCardsDlg.h"
#include "document/PWSPDocument.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "platform/qt/ui/PXApp.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/PdfReading.h"
#include "tests/dialogs/support/DialogControls.h"
#include "text/pages/PWHeaderMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Set PENWICK_PICTURES to a folder to keep pictures of the windows.
void KeepPicture(QWidget& window) {
    if (const QString folder = qEnvironmentVariable("PENWICK_PICTURES"); !folder.isEmpty())
        window.grab().save(folder + '/' + window.windowTitle() + ".png");
}

/// A file dialog that the writer cancels.
struct CancelledSaveAs final : PWGenericSaveAsDialog {
    bool DoModal() override { return false; }
    PWFileSpec GetFileSpec() const override { return {}; }
    std::size_t GetSelectedType() const override { return 0; }
};

/// A script of four pages, each with one scene.
class PrintingTest : public AppTest {
protected:
    PrintingTest() {
        Paragraphs paragraphs;
        for (const char* place : {"INT. ATTIC", "INT. BARN", "INT. CELLAR", "INT. DAIRY"}) {
            paragraphs.push_back({"Scene Heading", place});
            paragraphs.insert(paragraphs.end(), 26, {"Action", "Time passes."});
        }
        Load(paragraphs);
        Document().CreateDefaultTitlePage();
        Document().SetModified(false);
        PWPrintSettings::GetPrintSettings().Reset();
    }
    ~PrintingTest() override { PWPrintSettings::GetPrintSettings().Reset(); }

    /// Gives the document a printer whose paper is the PDF.
    void InstallPrinter() {
        const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFileName(QString::fromStdString(pdf));
        dynamic_cast<PXPrintSpec&>(*Document().GetPrintSpec()).SetPrinter(printer);
    }

    /// The place of the scene on each page of the PDF; "-" for a page without one.
    std::vector<std::string> GetPrintedScenes() {
        std::vector<std::string> places;
        for (const PdfPage& page : ReadPdf(pdf)) {
            const auto heading =
                std::ranges::find_if(page, [](const PdfLine& line) { return line.text.starts_with("INT. "); });
            places.push_back(heading == page.end() ? "-" : heading->text.substr(5));
        }
        return places;
    }

    const std::string pdf = folder.Path("out.pdf");
};

TEST_F(PrintingTest, PrintsTheChosenPagesAndRefusesOneThatIsNotThere) {
    InstallPrinter();
    Run(CommandId::Print, [&](QDialog& dialog) {
        KeepPicture(dialog);
        QTest::keyClicks(&Named<QLineEdit>(dialog, "Page"), "2-44");
        Click(dialog, "Back to front");
        Click(dialog, "Scan for format errors");
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&Named<QLineEdit>(dialog, "Page"), Qt::Key_Backspace);
        dialog.accept();
    });
    EXPECT_THAT(dialogs->GetMessageTexts(), ElementsAre(HasSubstr("44")));
    EXPECT_THAT(GetPrintedScenes(), ElementsAre("DAIRY", "CELLAR", "BARN"));
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(PrintingTest, PrintToPdfKeepsToTheChoicesAndSaveAsPdfDoesNot) {
    Document().GetScriptText()->SetSpeedView();
    savePaths = {pdf, pdf};
    Run(CommandId::Print, [](QDialog& dialog) {
        QTest::keyClicks(&Named<QLineEdit>(dialog, "Scene"), "1,3");
        Click(dialog, "Back to front");
        Click(dialog, "Print to PDF...");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_THAT(GetPrintedScenes(), ElementsAre("CELLAR", "ATTIC"));

    Run(CommandId::SaveAsPDF, [](QDialog& dialog) {
        KeepPicture(dialog);
        Click(dialog, "Include title page");
        dialog.accept();
    });
    EXPECT_THAT(GetPrintedScenes(), ElementsAre("-", "ATTIC", "BARN", "CELLAR", "DAIRY"));
    EXPECT_TRUE(PWPrintSettings::GetPrintSettings().backwards);
    EXPECT_TRUE(Document().GetScriptText()->IsSpeedMode());
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(PrintingTest, TheWindowHasAsManyPagesAsThePdfOfAScriptWhoseSpeechesBreak) {
    Load(GenerateScreenplay(12));
    const int pages = Document().GetPageCount();
    savePaths = {pdf};
    Run(CommandId::SaveAsPDF, [](QDialog& dialog) { dialog.accept(); });
    const std::vector<PdfPage> printed = ReadPdf(pdf);
    EXPECT_EQ(std::ssize(printed), pages);
    EXPECT_TRUE(std::ranges::any_of(printed, [](const PdfPage& page) { return page.back().text == "(MORE)"; }));

    Document().GetScriptText()->SetSpeedView();
    EXPECT_EQ(Document().GetPageCount(), pages);
}

TEST_F(PrintingTest, TheWindowBreaksAScriptUnderATallHeaderWhereItsPdfDoes) {
    Load(GenerateScreenplay(12));
    PWSPText& text = *Document().GetScriptText();
    const int plain = Document().GetPageCount();
    PWMoreContinued marks = *text.GetMoreContinued();
    marks.SetSceneBottomOfPage(true);
    marks.SetSceneTopOfNext(true);
    text.SetMoreContinued(marks);
    const std::shared_ptr<PWStyledText> header = text.GetHeaderMgr().CreateHeaderText(text.GetPageRect());
    header->InsertTextAt("\rBlue draft\rJune 1", PWRangeSpec(header->GetLength()));
    text.GetHeaderMgr().SetHeaderText(*header);
    const int pages = Document().GetPageCount();
    EXPECT_GT(pages, plain);

    savePaths = {pdf};
    Run(CommandId::SaveAsPDF, [](QDialog& dialog) { dialog.accept(); });
    const std::vector<PdfPage> printed = ReadPdf(pdf);
    EXPECT_EQ(std::ssize(printed), pages);
    // "CONTINUED:" stands on a line of its own, under the header's.
    EXPECT_TRUE(std::ranges::any_of(printed, [](const PdfPage& page) {
        return page.size() > 3 && page[2].text == "June 1" && page[3].text == "CONTINUED:";
    }));

    text.SetSpeedView();
    EXPECT_EQ(Document().GetPageCount(), pages);
}

TEST_F(PrintingTest, APdfThatIsNotWrittenIsReportedAndLeavesTheDialogOpen) {
    savePaths = {folder.Path("none/out.pdf"), pdf, folder.Path("none/out.pdf")};
    Run(CommandId::Print, [](QDialog& dialog) {
        Click(dialog, "Print to PDF...");
        QTest::keyClicks(&Named<QLineEdit>(dialog, "Scene"), "99");
        Click(dialog, "Print to PDF...");
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(dialogs->messages.size(), 2U);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    Run(CommandId::SaveAsPDF, [](QDialog& dialog) { dialog.accept(); });
    ASSERT_EQ(dialogs->messages.size(), 3U);
    EXPECT_THAT(dialogs->messages.back().text, HasSubstr("could not save"));
}

/// "Keep colors", "Text" and "Background" after a click on the label.
std::array<bool, 3> AfterClicking(QDialog& dialog, const char* label) {
    Click(dialog, label);
    return {Named<QAbstractButton>(dialog, "Keep colors").isChecked(), Named<QAbstractButton>(dialog, "Text").isChecked(),
            Named<QAbstractButton>(dialog, "Background").isChecked()};
}

TEST_F(PrintingTest, KeepColorsStandsForTextAndBackground) {
    Run(CommandId::SaveAsPDF, [](QDialog& dialog) {
        EXPECT_THAT(AfterClicking(dialog, "Text"), ElementsAre(false, true, false));
        EXPECT_THAT(AfterClicking(dialog, "Keep colors"), ElementsAre(true, true, true));
        EXPECT_THAT(AfterClicking(dialog, "Keep colors"), ElementsAre(false, true, false));
        EXPECT_THAT(AfterClicking(dialog, "Background"), ElementsAre(true, true, true));
        EXPECT_THAT(AfterClicking(dialog, "Text"), ElementsAre(false, false, true));
    });
    EXPECT_FALSE(PWPrintSettings::GetPrintSettings().coloredBackground);

    // Unchecked again, "Keep colors" gives the two back as the settings had them when nothing else was remembered.
    PWPrintSettings stored;
    stored.coloredText = true;
    stored.SavePreferences();
    Run(CommandId::SaveAsPDF, [](QDialog& dialog) {
        EXPECT_THAT(AfterClicking(dialog, "Background"), ElementsAre(true, true, true));
        EXPECT_THAT(AfterClicking(dialog, "Keep colors"), ElementsAre(false, true, false));
    });
}

TEST_F(PrintingTest, TheWatermarkIsSetOnlyOnOKAndShowsInThePreview) {
    const auto typeWatermark = [](QDialog& dialog) {
        QTest::keyClicks(&Named<QLineEdit>(dialog, "Watermark text"), "DRAFT");
    };
    Run(CommandId::Watermark, typeWatermark);
    EXPECT_FALSE(Document().IsModified());
    Run(CommandId::Watermark, [&](QDialog& dialog) {
        typeWatermark(dialog);
        KeepPicture(dialog);
        dialog.accept();
    });
    EXPECT_EQ(Document().GetText()->GetWatermarkText(), "DRAFT");
    EXPECT_TRUE(Document().IsModified());

    Run(CommandId::PrintPreview, [](QDialog& dialog) {
        Click(dialog, "Two Pages");
        Click(dialog, "Next Page");
        EXPECT_FALSE(Named<QAbstractButton>(dialog, "Next Page").isEnabled());
        QStringList texts;
        QImage sheets;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            texts.append(label->text());
            if (!label->pixmap().isNull())
                sheets = label->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
        }
        EXPECT_TRUE(texts.contains("3 through 4"));
        constexpr uchar kWatermarkGray = 237;
        EXPECT_GT(std::count(sheets.constBits(), sheets.constBits() + sheets.sizeInBytes(), kWatermarkGray), 1000);
        KeepPicture(dialog);
    });
    Run(CommandId::PageSetup, KeepPicture);

    Document().SetSecurity(true);
    EXPECT_FALSE(Run(CommandId::Watermark));
}

TEST_F(PrintingTest, AFormatProblemStopsPrintingAndIsFixedInTheAssistant) {
    Load({{"Scene Heading", "INT. ATTIC"}, {"Action", "  Dust."}, {"Action", "More dust."}});
    InstallPrinter();
    PWPrintSettings::SetRunFormatAssistantAsk(false);
    Run(CommandId::Print, &QDialog::accept);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    QDialog* assistant = nullptr;
    for (QDialog* window : PXApp::GetMainWnd()->findChildren<QDialog*>()) {
        if (dynamic_cast<PXFormatAssistantDialog*>(window))
            assistant = window;
    }
    ASSERT_TRUE(assistant);
    assistant->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(assistant));
    KeepPicture(*assistant);
    Click(*assistant, "Fix");
    EXPECT_EQ(Dump()[1].second, "Dust.");
    EXPECT_FALSE(Named<QAbstractButton>(*assistant, "Fix").isEnabled());
    Click(*assistant, "Close");

    Run(CommandId::Print, &QDialog::accept);
    EXPECT_THAT(GetPrintedScenes(), ElementsAre("ATTIC"));
}

TEST_F(PrintingTest, ThePreviewNamesThePagesShownByTheirLockedLabels) {
    PWSPText& text = *Document().GetScriptText();
    text.GetLockedPageMgr().LockPages();
    text.SetEngineSelection(PWRangeSpec(text.GetParagraphRange(text.GetPageRangeOfLinked(1).start).end - 1));
    for (int line = 0; line < 20; ++line)
        Type("\nRain.");
    Idle();

    Run(CommandId::PrintPreview, [](QDialog& dialog) {
        const auto& shown = Named<QLabel>(dialog, "Pages shown");
        EXPECT_EQ(shown.text(), "1");
        Click(dialog, "Next Page");
        Click(dialog, "Two Pages");
        EXPECT_EQ(shown.text(), "2 through 2A");
        Click(dialog, "Two Pages");
        Click(dialog, "Next Page");
        EXPECT_EQ(shown.text(), "2A");
    });
}

// The locked page 2 keeps its start, which is now the end of the speech's paragraph: nothing of the speech, nor of its
// scene, is left there to be continued.
TEST_F(PrintingTest, ASpeechWhoseWordsAreDeletedFromALockedPageIsNotMarkedAsGoingOn) {
    std::string speech;
    for (int sentence = 0; sentence < 40; ++sentence)
        speech += "Every word of this runs on to the next line. ";
    Load({{"Scene Heading", "INT. ATTIC"},
          {"Character", "ANN"},
          {"Dialogue", speech},
          {"Scene Heading", "INT. BARN"},
          {"Action", "She goes."}});
    PWSPText& text = *Document().GetScriptText();
    PWMoreContinued marks = *text.GetMoreContinued();
    marks.SetSceneBottomOfPage(true);
    marks.SetSceneTopOfNext(true);
    text.SetMoreContinued(marks);
    text.GetLockedPageMgr().LockPages();
    const int pageStart = text.GetPageRangeOfLinked(1).start;
    const PWRange paragraph = text.GetParagraphRange(pageStart);
    ASSERT_GT(pageStart, paragraph.start) << "the speech goes on to page 2";
    text.SetEngineSelection(PWRangeSpec(pageStart, paragraph.end - 1));
    Press(Qt::Key_Delete);

    savePaths = {pdf};
    Run(CommandId::SaveAsPDF, &QDialog::accept);
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_THAT(pages[0].back().text, testing::EndsWith("next line."));
    EXPECT_THAT(GetPageText(pages[1]), testing::AllOf(HasSubstr("She goes."), testing::Not(HasSubstr("ANN")),
                                                      testing::Not(HasSubstr("CONTINUED"))));
}

TEST_F(PrintingTest, APdfIsProposedBesideTheScriptOnceItHasAFile) {
    struct Recording final : PXPenwickCommonDialogFactory {
        explicit Recording(std::vector<std::string>& names) : proposals(names) {}
        std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string&, const std::string& fileName,
                                                               const std::string&, const std::string&) override {
            proposals.push_back(fileName);
            return std::make_unique<CancelledSaveAs>();
        }
        std::vector<std::string>& proposals;
    };
    std::vector<std::string> proposals;
    const auto askBoth = [&] {
        Run(CommandId::SaveAsPDF, &QDialog::accept);
        Run(CommandId::Print, [](QDialog& dialog) { Click(dialog, "Print to PDF..."); });
    };

    Document().SetTitle("Act One");
    {
        const PWScopedInstance<PWCommonDialogFactory> recording(std::make_unique<Recording>(proposals));
        askBoth();
    }
    savePaths = {folder.Path("Act One.pwx")};
    Run(CommandId::Save);
    {
        const PWScopedInstance<PWCommonDialogFactory> recording(std::make_unique<Recording>(proposals));
        askBoth();
    }
    // A report of the script is offered beside it too.
    Run(CommandId::SceneReport, [](QDialog& dialog) { dialog.accept(); });
    {
        const PWScopedInstance<PWCommonDialogFactory> recording(std::make_unique<Recording>(proposals));
        Run(CommandId::SaveAsPDF);
    }
    const std::string beside = PWFileSpec(folder.Path("Act One.pwx")).GetDirectorySpec().GetFullPath() + "Act One";
    EXPECT_THAT(proposals, ElementsAre("Act One", "Act One", beside, beside, beside + " - Scene Report"));
}

TEST_F(PrintingTest, TheFileForAPdfIsAskedWhileItsOptionsStillHoldTheKeys) {
    // Whether the options stood open and modal over the script when the file was asked for: a key typed as one
    // window gave way to the other would otherwise reach the script.
    struct Watching final : PXPenwickCommonDialogFactory {
        explicit Watching(std::vector<bool>& seen) : optionsShown(seen) {}
        std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string&, const std::string&,
                                                               const std::string&, const std::string&) override {
            const QWidget* modal = QApplication::activeModalWidget();
            optionsShown.push_back(modal && modal->isVisible() && modal->windowTitle() == "Save As PDF");
            return std::make_unique<CancelledSaveAs>();
        }
        std::vector<bool>& optionsShown;
    };
    std::vector<bool> optionsShown;
    bool stillOpen = false;
    {
        const PWScopedInstance<PWCommonDialogFactory> watching(std::make_unique<Watching>(optionsShown));
        Run(CommandId::SaveAsPDF, [&](QDialog& dialog) {
            dialog.accept();
            stillOpen = dialog.isVisible();
        });
    }
    EXPECT_THAT(optionsShown, ElementsAre(true));
    EXPECT_TRUE(stillOpen) << "a file dialog cancelled leaves the options to choose again or cancel";
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(PrintingTest, TheScriptDialogScrollsWhenTallerThanTheMainWindow) {
    QWidget& main = *PXApp::GetMainWnd();
    main.showNormal();
    main.resize(main.width(), 300);
    Run(CommandId::Print, [&](QDialog& dialog) {
        EXPECT_LE(dialog.height(), main.height());
        ASSERT_NE(dialog.findChild<QScrollArea*>(), nullptr);
        EXPECT_TRUE(Named<QAbstractButton>(dialog, "Print to PDF...").isVisible());
    });
}

TEST_F(PrintingTest, OnlyACustomLayoutOfCardsCanBeFramed) {
    PXPrintCardsDlg dialog;
    EXPECT_THAT((std::array{dialog.GetAcross(), dialog.GetDown()}), ElementsAre(3, 5));
    Click(dialog, "Frame cards");
    EXPECT_FALSE(dialog.FramesCards());
    dialog.SetLayout(CardLayout::Custom);
    dialog.ChooseAcross(6);
    Click(dialog, "Frame cards");
    EXPECT_TRUE(dialog.FramesCards());
    EXPECT_EQ(dialog.GetLayout(), CardLayout::Custom);
    EXPECT_EQ(dialog.GetAcross(), 6);
    KeepPicture(dialog);
}

TEST_F(PrintingTest, EachLayoutOfCardsEnablesWhatItUsesAndIndexCardsPutsAcrossBackToOne) {
    PXPrintCardsDlg dialog;
    const QStringList controls{"Card size", "Across", "Down", "Frame cards", "Print gray background"};
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const QString& name : controls)
            states.push_back(Named<QWidget>(dialog, name).isEnabled());
        return states;
    };
    const std::vector<bool> onlyTheSize{true, false, false, false, false};
    EXPECT_EQ(dialog.GetLayout(), CardLayout::IndexCards);
    EXPECT_EQ(enabled(), onlyTheSize);
    EXPECT_EQ(Named<QComboBox>(dialog, "Card size").currentText(), "3x5");
    EXPECT_THAT((std::array{dialog.GetAcross(), dialog.GetDown()}), ElementsAre(3, 5));

    Click(dialog, "Custom");
    EXPECT_EQ(dialog.GetLayout(), CardLayout::Custom);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, true, true}));
    Named<QComboBox>(dialog, "Across").setCurrentIndex(1);
    Click(dialog, "Index card paper");
    EXPECT_EQ(dialog.GetLayout(), CardLayout::IndexCardPaper);
    EXPECT_EQ(enabled(), std::vector<bool>(controls.size(), false));
    EXPECT_EQ(dialog.GetAcross(), 2) << "only Index Cards puts Across back";

    Click(dialog, "Index Cards");
    EXPECT_EQ(dialog.GetLayout(), CardLayout::IndexCards);
    EXPECT_EQ(enabled(), onlyTheSize);
    EXPECT_THAT((std::array{dialog.GetAcross(), dialog.GetDown()}), ElementsAre(1, 5));
}

TEST_F(PrintingTest, CardAdjustmentsComeBackInHundredthsOfAnInch) {
    PXPrintCardsDlg dialog;
    const auto adjust = [&](const char* horizontal, const char* vertical, bool confirm) {
        QTimer::singleShot(0, [=] {
            auto& adjustments = dynamic_cast<QDialog&>(*QApplication::activeModalWidget());
            KeepPicture(adjustments);
            for (const auto& [label, text] : {std::pair("Horizontal", horizontal), std::pair("Vertical", vertical)}) {
                auto& edit = *Named<QAbstractSpinBox>(adjustments, label).findChild<QLineEdit*>();
                edit.selectAll();
                QTest::keyClicks(&edit, text);
            }
            if (confirm)
                adjustments.accept();
            if (adjustments.isVisible())
                adjustments.reject();
        });
        Click(dialog, "Adjustments...");
        return std::array{dialog.GetHorizontalAdjustment(), dialog.GetVerticalAdjustment()};
    };
    EXPECT_THAT(adjust("0.5", "-0.29", true), ElementsAre(50, -29));
    EXPECT_THAT(adjust("1", "1", false), ElementsAre(50, -29));
    EXPECT_THAT(adjust("2", "0", true), ElementsAre(50, -29));
    EXPECT_EQ(dialogs->messages.size(), 1U);
}

} // namespace
