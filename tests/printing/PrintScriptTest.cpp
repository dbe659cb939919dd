#include "printing/script/PWPrintScript.h"

#include "document/PWSPDocument.h"
#include "core/PWCoreUtils.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/print/PWPrintAreaImp.h"
#include "platform/print/PWPrintFactory.h"
#include "platform/print/PWPrintSpecImp.h"
#include "platform/themes/PWThemes.h"
#include "printing/PWDocumentMarginsPage.h"
#include "printing/PWPrintMgr.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "tests/platform/support/ChosenPath.h"
#include "tests/script/support/ScriptFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>
#include <sstream>

namespace {

using Texts = std::vector<std::string>;
using testing::ElementsAre;
using WhichPages = PWPrintSettings::WhichPages;
using RevisionMode = PWPrintSettings::RevisionMode;

class RecordingPrinter : public PWNullPrintContextImp {
public:
    bool StartDocument(const std::string&) override { return started = canStart; }
    bool EndDocument() override { return ended = true; }
    bool StartPage() override {
        if (std::ssize(pages) == jamAfter)
            return false;
        pages.emplace_back();
        return true;
    }
    bool EndPage() override { return true; }
    PWGraphics CreateGraphics() override { return pages.back(); }
    PWRect GetPageRect() const override { return paper; }
    void SetPaperRect(const PWRect& rect) override { paper = rect; }

    std::vector<RecordingGraphics> pages;
    PWRect paper;
    bool canStart = true;
    int jamAfter = -1;
    bool started = false;
    bool ended = false;
};

/// Six pages, with one scene on each. BOB speaks on the second, and in dual dialogue on the fifth.
class PrintScriptTest : public testing::Test {
protected:
    static constexpr int kPages = 6;

    PrintScriptTest() {
        Paragraphs paragraphs;
        for (int page = 1; page <= kPages; ++page) {
            paragraphs.insert(paragraphs.end(), {{"Scene Heading", "INT. ROOM - DAY"},
                                                 {"Action", fmt::format("<{}>", page)},
                                                 {"Character", "ANN"},
                                                 {"Dialogue", "Hello."},
                                                 {"Character", page == 2 || page == 5 ? "Bob (V.O.)" : "CY"},
                                                 {"Dialogue", "Goodbye."}});
        }
        FillScript(*document->GetScript(), paragraphs);
        PWParagraphDesc onNewPage;
        onNewPage.SetNewPage(true);
        for (int scene = 1; scene < kPages; ++scene)
            text.SetParagraphSpec(onNewPage, PWRangeSpec(document->GetScript()->GetSceneStart(scene)));
        dual = text.InsertDualDialogue(PWRangeSpec(ActionOf(5).end + 1), true);
        document->GetTitlePage()->SetText("<title>", PWDocumentRangeSpec());
        settings.Reset();
    }
    ~PrintScriptTest() override { settings.Reset(); }

    PWRange ActionOf(int page) {
        const int start = static_cast<int>(text.GetText(PWDocumentRangeSpec()).find(fmt::format("<{}>", page)));
        return {start, start + 3};
    }

    /// What stands between the angle brackets of each page printed.
    std::string Print(std::string_view range = {}, const PWSPText::OutputState& output = {.printing = true}) {
        printer.pages.clear();
        PWPrintScript(*document, range, settings.titlePage, output).PrintDocument(printer, "Job");
        Texts names;
        for (const RecordingGraphics& page : printer.pages) {
            const auto* run = page.Drawn().FindRun("<");
            names.push_back(run ? run->text.substr(1, run->text.find('>') - 1) : "?");
        }
        return fmt::format("{}", fmt::join(names, " "));
    }

    void Revise(int page, const std::string& name, const PWColor& pageColor) {
        PWRevisionMgr::Revisions& sets = *text.GetRevisionMgr().GetRevisions();
        PWRevisionObject set = text.GetRevisionMgr().GetActiveRevision();
        set.SetId(static_cast<int>(sets.size()) + 1);
        set.SetName(name);
        set.SetPageColor(pageColor);
        sets.push_back(set);
        text.SetRevisionMark(set.GetId(), ActionOf(page));
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    PWScopedInstance<PWThemes> themes{std::make_unique<PWThemes>()};
    std::shared_ptr<PWSPDocument> document = std::make_shared<PWSPDocument>();
    PWSPText& text = *document->GetScriptText();
    PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    RecordingPrinter printer;
    int dual = 0;
};

TEST_F(PrintScriptTest, PrintsRangesOddAndEvenPagesInEitherDirection) {
    EXPECT_EQ(Print(), "1 2 3 4 5 6");
    EXPECT_EQ(printer.paper, PWRect(0, 0, 612, 792));
    EXPECT_EQ(Print("1, 4-"), "1 4 5 6");
    settings.whichPages = WhichPages::Even;
    settings.titlePage = true;
    EXPECT_EQ(Print("3-6"), "title 4 6");
    settings.whichPages = WhichPages::Odd;
    settings.backwards = true;
    EXPECT_EQ(Print(), "5 3 1 title");
}

TEST_F(PrintScriptTest, PrintsScenesByPlaceOrByNumber) {
    settings.sceneRange = true;
    EXPECT_EQ(Print("1, 5 - 3"), "1 3 4 5");
    EXPECT_EQ(Print("5-99"), "5");
    document->GetScript()->GetScene(2).SetSceneNumber("2A");
    document->GetScript()->GetScene(3).SetSceneNumber("6");
    EXPECT_EQ(Print("2A-6"), "3 4");
    // From the first scene that the start names to the last that the end names, and any other of their numbers.
    for (int scene = 0; scene < kPages; ++scene)
        document->GetScript()->GetScene(scene).SetSceneNumber(scene == 4 ? "2" : std::to_string(scene + 1));
    EXPECT_EQ(Print("2"), "2 5");
    EXPECT_EQ(Print("3-4"), "3 4");
    EXPECT_EQ(Print("4-2"), "2 4 5");
}

TEST_F(PrintScriptTest, AChoiceOfNoPageStartsNoJob) {
    settings.sceneRange = settings.titlePage = true;
    EXPECT_EQ(Print("99"), "");
    EXPECT_FALSE(printer.started);
}

TEST_F(PrintScriptTest, ASceneOnAMergedPageChoosesThatPageAlone) {
    document->LockPages();
    ASSERT_TRUE(text.GetLockedPageMgr().SetPageNumberAt(PWTextPosition(ActionOf(6).start), "2-9"));
    settings.sceneRange = true;
    EXPECT_EQ(Print("6"), "6");
}

TEST_F(PrintScriptTest, PrintsRevisedPagesOnTheirColours) {
    const PWColor blue = PWRevisionObject::GetPageColorFromIndex(1);
    Revise(2, "Blue", blue);
    Revise(4, "Pink", PWRevisionObject::GetPageColorFromIndex(2));
    settings.revisionMode = RevisionMode::RevisedPages;
    EXPECT_EQ(Print(), "2 4");
    EXPECT_EQ(printer.pages[0].Drawn().shapes.front().color, PWColor::kWhite);
    settings.revisionMode = RevisionMode::UnrevisedPages;
    EXPECT_EQ(Print(), "1 3 5 6");
    settings.revisionMode = RevisionMode::OneRevisionSet;
    settings.revisionSetName = "Blue";
    settings.coloredRevisions = true;
    ASSERT_EQ(Print(), "2");
    EXPECT_EQ(printer.pages[0].Drawn().shapes.front().color, blue);
}

TEST_F(PrintScriptTest, RevisedPagesAreThoseThatHoldRevisionMarks) {
    // A full draft is every page's revision, but no page holds its marks for it.
    Revise(2, "Blue", PWRevisionObject::GetPageColorFromIndex(1));
    Revise(3, "Pink", PWRevisionObject::GetPageColorFromIndex(2));
    PWRevisionMgr& revisions = text.GetRevisionMgr();
    (*revisions.GetRevisions())[1].SetIsFullDraft(true);
    text.SetRevisionMark(PWRevisionObject::kNotRevised, ActionOf(3));
    document->GetScript()->GetDeletionMgr().Add(revisions.GetRevisionIdAt(2), ActionOf(5).start);
    ASSERT_EQ(text.GetPageRevisionIndex(0), 1);

    settings.revisionMode = RevisionMode::RevisedPages;
    EXPECT_EQ(Print(), "2 5");
    settings.revisionMode = RevisionMode::UnrevisedPages;
    EXPECT_EQ(Print(), "1 3 4 6");
}

TEST_F(PrintScriptTest, RevisedPagesTakeThePagesThatARevisedLockedPageOverflowedOnto) {
    document->LockPages();
    const int at = ActionOf(2).end;
    std::string added;
    for (int line = 0; line < 48; ++line)
        added += "Rain falls on the roof, on the yard and on the empty road. ";
    text.InsertTextAt(added, PWRangeSpec(at));
    Revise(2, "Blue", PWRevisionObject::GetPageColorFromIndex(1));
    text.SetRevisionMark(text.GetRevisionMgr().GetRevisionIdAt(1), PWRange(at, at + std::ssize(added)));
    ASSERT_EQ(text.CountPages(), kPages + 1);
    const PWRange overflow = text.GetPageRangeOfLinked(2);
    ASSERT_EQ(text.GetLineLabel(PWTextPosition(overflow.start)), "2A");
    ASSERT_GE(overflow.start, at + std::ssize(added));

    // 2A holds only what the new lines pushed off page 2, which no locked page holds any more.
    settings.revisionMode = RevisionMode::RevisedPages;
    EXPECT_EQ(Print(), "2 ?");
    settings.revisionMode = RevisionMode::UnrevisedPages;
    EXPECT_EQ(Print(), "1 3 4 5 6");
}

TEST_F(PrintScriptTest, PrintsACharactersSidesWithTheName) {
    settings.SetCharacterSides("bob");
    settings.characterNameOnPage = true;
    ASSERT_EQ(Print(), "2 5");
    EXPECT_TRUE(printer.pages[1].Drawn().FindRun("bob"));
}

TEST_F(PrintScriptTest, ADarkThemePrintsDarkOnWhiteUnlessItsPageIsPrintedToo) {
    PWThemes::GetInstance().SetCurrentTheme(PWThemeIdConstants::kNightMode);
    for (const auto& [coloredText, background] :
         {std::pair(false, false), {true, false}, {false, true}, {true, true}}) {
        settings.coloredText = coloredText;
        settings.coloredBackground = background;
        ASSERT_EQ(Print("2"), "2");
        const RecordingGraphicsImp& page = printer.pages[0].Drawn();
        EXPECT_EQ(page.shapes.front().color.IsDark(), background);
        for (const RecordingGraphicsImp::Run& run : page.runs)
            EXPECT_NE(run.color.IsDark(), background) << run.text << coloredText;
        EXPECT_EQ(PWThemes::GetInstance().GetCurrentThemeName(), PWThemeIdConstants::kNightMode);
    }
}

TEST_F(PrintScriptTest, APdfKeepsThePageColourUnlessOnlyTheWordsShowRevisions) {
    const PWColor cream(65535, 64000, 56000);
    text.SetPageColor(cream);
    const auto background = [&](bool textRevisions, bool pageColours) {
        settings.coloredTextRevisions = textRevisions;
        settings.coloredBackground = pageColours;
        EXPECT_EQ(Print("1", {.toPDF = true, .keepsColorsInPDF = true}), "1");
        return printer.pages[0].Drawn().shapes.front().color;
    };
    EXPECT_EQ(background(false, false), cream);
    EXPECT_EQ(background(true, false), PWColor::kWhite);
    EXPECT_EQ(background(true, true), cream);
}

TEST_F(PrintScriptTest, OpenDualDialoguePrintsFoldedAndIsOpenAgainAfterwards) {
    const PWRange block = text.BeginEditDualDialogue(PWRangeSpec(dual));
    const PWRange selection(block.start + 4, block.start + 7);
    text.SetSelection(selection);
    document->SetModified(false);

    ASSERT_EQ(Print("5"), "5");
    const RecordingGraphicsImp& page = printer.pages[0].Drawn();
    EXPECT_EQ(page.FindRun("Hello")->origin.y, page.FindRun("Goodbye")->origin.y);
    EXPECT_EQ(text.GetDualDialogueEditState().range, block);
    EXPECT_EQ(text.GetSelectionOffsets(), selection);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(PrintScriptTest, AFailingDeviceIsAFailure) {
    printer.canStart = false;
    EXPECT_THROW(Print(), PWPrintException);
    EXPECT_FALSE(printer.ended);
    printer.canStart = true;
    printer.jamAfter = 2;
    EXPECT_THROW(Print(), PWPrintException);
    EXPECT_EQ(printer.pages.size(), 2U);
    EXPECT_TRUE(printer.ended);
    EXPECT_FALSE(text.IsPrinting());
}

TEST_F(PrintScriptTest, MarginsApplyWithoutAPrinterAndAreFixedForOne) {
    struct Page : PWDocumentMarginsPage {
        using PWDocumentMarginsPage::PWDocumentMarginsPage;
        int GetTopMargin() const override { return 80; }
        int GetBottomMargin() const override { return 70; }
        int GetHeaderMargin() const override { return 10; }
        int GetFooterMargin() const override { return 30; }
        std::string GetPageSizeName() const override { return "A4"; }
    };
    const auto other = std::make_shared<PWSPDocument>();
    document->SetModified(false);
    Page(text).Apply();
    EXPECT_EQ(text.GetPageSizeName(), "A4");
    EXPECT_TRUE(platform.dialogs->messages.empty());
    // New margins and paper are an edit of their own document, and only of it.
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(other->IsModified());

    struct Area : PWPrintAreaImp {
        std::optional<PWDevicePaper> GetDevicePaper(const PWPrintContextImp&) const override {
            return PWDevicePaper{PWRect(0, 0, 612, 792), PWRect(18, 18, 594, 768)};
        }
    };
    struct Printers : PWPrintFactory {
        std::unique_ptr<PWPrintAreaImp> CreatePrintArea() override { return std::make_unique<Area>(); }
    };
    const PWScopedInstance<PWPrintFactory> printers(std::make_unique<Printers>());
    platform.dialogs->answers = {DialogResponse::OK};
    CheckHeaderFooterMargins(text, printer);
    EXPECT_THAT((std::array{text.GetHeaderMargin(), text.GetFooterMargin()}), ElementsAre(18, 30));
}

/// The page on which each paragraph that opens with one of the words starts: in the window, whichever text breaks
/// its pages there, and then on paper, printed as the print and export commands print it.
std::pair<std::vector<int>, std::vector<int>> FindPages(PWSPDocument& document, const std::vector<std::string>& words) {
    RecordingPrinter printer;
    document.RunInPageView([&] { PWPrintScript(document, {}, false, {.toPDF = true}).PrintDocument(printer, "Job"); });
    const PWSPText& script = *document.GetScriptText();
    const PWStyledText* linked = script.GetLinkedText();
    const PWStyledText& shown = linked ? *linked : script;
    const std::string all = script.GetText(PWDocumentRangeSpec());
    std::pair<std::vector<int>, std::vector<int>> pages;
    for (const std::string& word : words) {
        pages.first.push_back(shown.GetPageNumberAt(PWTextPosition(static_cast<int>(all.find(word)))));
        const auto printed = std::ranges::find_if(printer.pages, [&](const RecordingGraphics& page) {
            const auto* run = page.Drawn().FindRun(word);
            return run && run->text.starts_with(word);
        });
        pages.second.push_back(static_cast<int>(printed - printer.pages.begin()));
    }
    return pages;
}

/// A script printed as the print and export commands print it, beside the pages the window shows.
class PrintedPagesTest : public testing::Test {
protected:
    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;
    const PWScopedInstance<PWThemes> themes{std::make_unique<PWThemes>()};
};

TEST_F(PrintedPagesTest, AnActionWithNoSentenceEndStartsOnTheSamePageOnPaper) {
    // Some ninety lines and never a sentence's end: no place on the first page breaks it between sentences.
    std::string endless = "Endless";
    for (int word = 0; word < 900; ++word)
        endless += " waits";
    const std::vector<std::pair<const char*, void (PWMultiPageText::*)()>> views{
        {"page view", &PWMultiPageText::SetPageView},
        {"normal view", &PWMultiPageText::SetNormalView},
        {"speed view", &PWMultiPageText::SetSpeedView}};
    for (const auto& [view, show] : views) {
        for (const bool underHeading : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", view, underHeading ? "right under the heading" : "after an action"));
            Paragraphs paragraphs{{"Scene Heading", "INT. HARBOUR OFFICE - NIGHT"},
                                  {"Action", "Mara waits."},
                                  {"Action", endless},
                                  {"Action", "Then the lamp goes out."}};
            std::vector<std::string> words{"INT.", "Mara", "Endless", "Then"};
            if (underHeading) {
                paragraphs.erase(paragraphs.begin() + 1);
                words.erase(words.begin() + 1);
            }
            const auto document = std::make_shared<PWSPDocument>();
            FillScript(*document->GetScript(), paragraphs);
            (document->GetScriptText()->*show)();
            const auto [shown, printed] = FindPages(*document, words);
            EXPECT_EQ(shown, printed);
            // The paragraph goes whole to the next page, unless that would leave the heading alone on the first.
            EXPECT_EQ(shown[words.size() - 2], underHeading ? 0 : 1);
        }
    }
}

/// Each word of the speeches that is printed within the pages' margins, by page.
std::vector<std::set<std::string>> PrintWords(PWSPDocument& document) {
    RecordingPrinter printer;
    document.RunInPageView([&] { PWPrintScript(document, {}, false, {.toPDF = true}).PrintDocument(printer, "Job"); });
    const PWSPText& script = *document.GetScriptText();
    const int bottom = PWCoreUtils::InchesToPoints(script.GetPaperHeight()) - script.GetBottomInset();
    std::vector<std::set<std::string>> pages;
    for (const RecordingGraphics& page : printer.pages) {
        std::set<std::string>& words = pages.emplace_back();
        for (const RecordingGraphicsImp::Run& run : page.Drawn().runs) {
            if (run.origin.y > bottom)
                continue;
            std::istringstream stream(run.text);
            for (std::string word; stream >> word;)
                words.insert(word);
        }
    }
    return pages;
}

TEST_F(PrintedPagesTest, DualDialogueTallerThanAPagePrintsEveryWordOfBothSpeeches) {
    // Either speech alone fills more than a page of its narrow column.
    const auto speech = [](char side, int sentences) {
        std::string words;
        for (int sentence = 0; sentence < sentences; ++sentence)
            words += fmt::format("{}{:03} speaks on. ", side, sentence);
        words.pop_back();
        return words;
    };
    const std::string left = speech('L', 180);
    const std::string right = speech('R', 140);
    const auto document = std::make_shared<PWSPDocument>();
    FillScript(*document->GetScript(), {{"Scene Heading", "INT. HALL - NIGHT"},
                                        {"Character", "ANN"},
                                        {"Dialogue", left},
                                        {"Character", "BOB"},
                                        {"Dialogue", right},
                                        {"Action", "Silence."}});
    PWSPText& text = *document->GetScriptText();
    const std::string unfolded = text.GetText(PWDocumentRangeSpec());
    const int block = text.InsertDualDialogue(PWRangeSpec(static_cast<int>(unfolded.find("ANN"))), true);
    ASSERT_TRUE(text.IsDualDialogueAt(block));
    const std::string folded = text.GetText(PWDocumentRangeSpec());
    document->SetModified(false);

    const auto expectEveryWordPrinted = [&] {
        const std::vector<std::set<std::string>> pages = PrintWords(*document);
        std::set<std::string> printed;
        for (const std::set<std::string>& page : pages)
            printed.insert(page.begin(), page.end());
        std::istringstream spoken(left + ' ' + right + " ANN BOB Silence.");
        for (std::string word; spoken >> word;)
            EXPECT_TRUE(printed.contains(word)) << word;
    };
    expectEveryWordPrinted();
    // Afterwards the block is folded as it was, and the script is no different.
    EXPECT_TRUE(text.IsDualDialogueAt(block));
    EXPECT_EQ(text.GetText(PWDocumentRangeSpec()), folded);
    EXPECT_FALSE(document->IsModified());

    // A block open for editing prints the same, and is open again afterwards.
    const PWRange open = text.BeginEditDualDialogue(PWRangeSpec(block));
    ASSERT_FALSE(open.IsNull());
    expectEveryWordPrinted();
    EXPECT_EQ(text.GetDualDialogueEditState().range, open);
    EXPECT_FALSE(document->IsModified());
}

/// Confirms every print dialog.
class ConfirmedPrint : public ChosenPath {
public:
    ConfirmedPrint() : ChosenPath({}) {}
    std::unique_ptr<PWPrintDialog> CreatePrintDialog(PWDocument*) override { return std::make_unique<Dialog>(); }

private:
    struct Dialog : PWPrintDialog {
        bool DoModalWithPageCount(const std::shared_ptr<PWPrintSpecImp>&, int) override { return true; }
        void EnableSelection() override {}
        bool IsSelection() const override { return false; }
        void SetSelection(bool) override {}
        bool KeepsColors() const override { return false; }
    };
};

TEST(PrintMgrTest, AnyFailureWhilePrintingIsTheOneUnknownPrintingError) {
    struct Failing : PWPrintMgr {
        Failing() : PWPrintMgr(std::make_shared<PWNullPrintSpecImp>()) {}
        bool Prepare(PWPrintDialog& dialog) override { return dialog.DoModal({}); }
        bool Print(PWPrintContextImp&) override { throw std::runtime_error("The cartridge is empty."); }
    };
    FakePlatform platform;
    const PWScopedInstance<PWCommonDialogFactory> confirmed(std::make_unique<ConfirmedPrint>());
    Failing().Run();
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_EQ(platform.dialogs->messages[0].text, "An unknown printing error has occurred.");
    EXPECT_EQ(platform.dialogs->messages[0].detail, "");
}

} // namespace
