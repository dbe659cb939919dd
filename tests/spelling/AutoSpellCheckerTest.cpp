#include "core/ranges/RangeSpecs.h"
#include "document/PWTitlePageUtils.h"
#include "platform/files/PWFile.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "script/ScriptNotifications.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/ScriptTextNotifications.h"
#include "spelling/PWAutoSpellCheckerProvider.h"
#include "spelling/PWIgnoreUncapPolicy.h"
#include "spelling/PWSPAutoSpellChecker.h"
#include "spelling/PWStyledTextSpellMgr.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/spelling/support/SpellingTest.h"
#include "tests/xml/support/XMLDocumentTest.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/TextRecord.h"
#include "textengine/selection/Selection.h"

namespace {

using Words = std::vector<std::string>;

class AutoSpellCheckerTest : public SpellingTest {
protected:
    /// The whole script shows, as in a tall window.
    void Start() {
        Text().SetVisibleArea(PWRect::FromSize(0, 0, 2000, 20000));
        PutCaretAtEnd();
        manager = MakeScriptManager();
        checker = std::make_unique<PWSPAutoSpellChecker>(Text(), manager);
    }

    std::shared_ptr<PWSPTextSpellMgr> manager;
    std::unique_ptr<PWSPAutoSpellChecker> checker;
};

TEST_F(AutoSpellCheckerTest, MarksFaultsInIdleTimeWithoutChangingTheScript) {
    Load({{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", "The the harbor recieve it."}, {"Character", "MARA"}});
    Start();
    EXPECT_TRUE(MarkedWords(Text()).empty());
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"the", "recieve"}));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(checker->WantsIdleTime());
}

TEST_F(AutoSpellCheckerTest, AParagraphsMarksAreLaidOutOnceAStepHasSetThemAll) {
    // Each mark laid its paragraph out again as it was set, measuring the whole of it: in one long paragraph the
    // marks cost the square of its length.
    constexpr std::size_t kFaults = 60;
    std::string action;
    for (std::size_t fault = 0; fault < kFaults; ++fault)
        action += "They recieve it. ";
    Load({{"Action", action}});
    Start();
    // Shown in a window and active, as the script is, where a change of format shows at once.
    struct Window : textengine::Window {
        void Invalidate(const textengine::Rect& /*rect*/) override {}
    };
    Text().GetEngineRef().device.window = std::make_shared<Window>();
    textengine::SetActivateState(Text().GetEngineRef(), textengine::Activation::Active, textengine::Activation::Active,
                                 false);
    const std::uint64_t searches = Text().GetEngineRef().lastParagraph.searches;
    Idle();
    EXPECT_EQ(MarkedWords(Text()), Words(kFaults, "recieve"));
    EXPECT_LT(Text().GetEngineRef().lastParagraph.searches - searches, 10U);
}

TEST_F(AutoSpellCheckerTest, AParagraphLongerThanAStepIsCheckedWholeByOneStep) {
    // A step checks the whole paragraph of the piece it takes: a pasted paragraph of a megabyte was checked whole
    // again for each of the pieces that it holds.
    std::string action;
    while (std::ssize(action) < 3 * PWTextProcessor::kDefaultStepBudget)
        action += "They recieve it. ";
    Load({{"Action", action}, {"Action", "Teh end."}});
    Start();
    checker->ProcessStep(checker->GetStepBudget());
    EXPECT_EQ(MarkedWords(Text()).size(), action.size() / 17);
    EXPECT_TRUE(checker->WantsIdleTime()) << "the next paragraph waits for the next step";
    checker->ProcessStep(checker->GetStepBudget());
    EXPECT_EQ(MarkedWords(Text()).back(), "Teh");
    EXPECT_FALSE(checker->WantsIdleTime());
}

TEST_F(AutoSpellCheckerTest, TheWordBeingTypedIsMarkedOnlyOnceTheCaretLeavesIt) {
    Load({{"Action", ""}});
    Start();
    Idle();
    Type("They recieve");
    Idle();
    EXPECT_TRUE(MarkedWords(Text()).empty());
    Type(" it");
    Idle();
    EXPECT_EQ(MarkedWords(Text()), Words{"recieve"});
}

// Letters typed into a marked word take its format, mark and all, while the caret stays in the word.
TEST_F(AutoSpellCheckerTest, AWordMendedFromInsideLosesItsMarkAndOneSpoiledGetsItOnceLeft) {
    Load({{"Action", "They recieve it."}});
    Start();
    Idle();
    ASSERT_EQ(MarkedWords(Text()), Words{"recieve"});
    PutCaret(OffsetOf("ieve") + 1);
    Type("\b");
    PutCaret(OffsetOf("eve") + 1);
    Type("i");
    ASSERT_EQ(Dump().front().second, "They receive it.");
    Idle();
    EXPECT_TRUE(MarkedWords(Text()).empty());
    PutCaret(OffsetOf("eive") + 1);
    Type("x");
    Idle();
    EXPECT_TRUE(MarkedWords(Text()).empty());
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), Words{"recexive"});
}

TEST_F(AutoSpellCheckerTest, AKeyOnlyMakesItsParagraphDirty) {
    Load({{"Action", "Recieve it."}});
    Start();
    Idle();
    PutCaretAtEnd();
    Type(" Teh end");
    EXPECT_EQ(MarkedWords(Text()), Words{"Recieve"});
    EXPECT_TRUE(checker->WantsIdleTime());
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"Recieve", "Teh"}));
    EXPECT_FALSE(checker->WantsIdleTime());
}

TEST_F(AutoSpellCheckerTest, IgnoringAndTheOptionsUpdateTheMarksAtTheNextIdleStep) {
    Load({{"Action", "Okafor met recieve."}});
    Start();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"Okafor", "recieve"}));
    checker->IgnoreAllInRange(RangeOf("Okafor"));
    Idle();
    EXPECT_EQ(MarkedWords(Text()), Words{"recieve"});

    PWSpellCheckEngine::SetAutoSpellCheckEnabled(false);
    Idle();
    EXPECT_TRUE(MarkedWords(Text()).empty());
    PWSpellCheckEngine::SetAutoSpellCheckEnabled(true);
    Idle();
    EXPECT_EQ(MarkedWords(Text()), Words{"recieve"});
}

// As a collaboration session's delegate does: it allows everything but the marks, and counts what it is asked.
class UnmarkedDelegate : public PWSPTextCommandDelegate {
public:
    bool ShouldPerform(PWSPText& /*text*/) override {
        ++asked;
        return true;
    }
    [[nodiscard]] bool AllowsSpellCheckAsYouType() const override { return false; }

    int asked = 0;
};

TEST_F(AutoSpellCheckerTest, ADelegateWithoutMarksTakesThemOffAndTheyComeBackAfterIt) {
    Load({{"Action", "They recieve it."}});
    Start();
    Idle();
    ASSERT_EQ(MarkedWords(Text()), Words{"recieve"});
    PWSPTextCommandDelegate* const own = Text().GetCommandDelegate();

    UnmarkedDelegate session;
    Text().SetCommandDelegate(&session);
    // Gone at once, and without a word to the new delegate, which would have shared the change.
    EXPECT_TRUE(MarkedWords(Text()).empty());
    EXPECT_EQ(session.asked, 0);
    PutCaretAtEnd();
    Type(" Nobdy came.");
    EXPECT_FALSE(checker->WantsIdleTime());
    Idle();
    EXPECT_TRUE(MarkedWords(Text()).empty());

    Text().SetCommandDelegate(own);
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"recieve", "Nobdy"}));
}

/// A shared script saved while a block of dual dialogue is open: the block is folded for the file and opened again,
/// which the session does not share and spelling does not take for a change of delegate, which would have it take
/// the marks off the whole script and queue it all again at every save.
class SpellingWhileSaving : public XMLDocumentTest {
protected:
    static constexpr PWTicks kIdleLongEnough = 30'000;

    ScopedSpellingEngine engine{folder, SystemDataFolders()};
};

TEST_F(SpellingWhileSaving, ASaveInASessionWithDualDialogueOpenLeavesTheCheckerNoWork) {
    Load({{"Character", "ANNA"}, {"Dialogue", "Yes."}, {"Character", "BEN"}, {"Dialogue", "No."}, {"Action", "Snow."}});
    Text().InsertDualDialogue(PWRangeSpec(0));
    Text().SetVisibleArea(PWRect::FromSize(0, 0, 2000, 20000));
    PWSPAutoSpellChecker checker(
        Text(), std::make_shared<PWSPTextSpellMgr>(&Text(), std::make_unique<PWIgnoreUncapInParentheticals>(Text())));
    UnmarkedDelegate session;
    Text().SetCommandDelegate(&session);
    Text().BeginEditDualDialogue(PWRangeSpec(0));
    scheduler.Advance(kIdleLongEnough);
    ASSERT_FALSE(checker.WantsIdleTime());
    session.asked = 0;
    const NotificationLog log({notifications::kSpellCheckAsYouTypeWillChange});

    document->SaveToFile(PWFile(PWFileSpec(folder.Path("a.pwx"))));
    EXPECT_TRUE(Text().IsEditingDualDialogue());
    EXPECT_EQ(Text().GetCommandDelegate(), &session);
    EXPECT_EQ(log.Count(notifications::kSpellCheckAsYouTypeWillChange), 0);
    EXPECT_EQ(session.asked, 0);
    Text().SetCommandDelegate(nullptr);
}

TEST_F(AutoSpellCheckerTest, AMisspellingInADualDialogueColumnIsMarked) {
    Load({{"Action", "They meet."},
          {"Character", "Anna"},
          {"Dialogue", "You recieve it."},
          {"Character", "Ben"},
          {"Dialogue", "No."},
          {"Action", "Snow."}});
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("No.")));
    ASSERT_GE(block, 0);
    Start();
    Idle();
    std::vector<std::string> columns;
    Text().VisitEmbeddedColumns(Text().MakeEmbeddedRef(block), [&](PWStyledText& column, int) {
        for (const std::string& word : MarkedWords(column))
            columns.push_back(word);
        return PWVisitorStatus::Continue;
    });
    EXPECT_EQ(columns, Words{"recieve"});
}

TEST_F(AutoSpellCheckerTest, AProvidedCheckerFollowsItsItemToANewText) {
    Load({{"Action", "Only the script."}});
    TestScript first(Paragraphs{{"Action", "A card says recieve."}});
    TestScript second(Paragraphs{{"Action", "Another says teh."}});
    for (TestScript* item : {&first, &second})
        item->script.GetText()->SetVisibleArea(PWRect::FromSize(0, 0, 2000, 2000));
    const auto shared = [](TestScript& item) {
        return std::shared_ptr<PWStyledText>(item.script.GetText()->shared_from_this());
    };
    PWAutoSpellCheckerProvider provider;
    provider.InitForText(shared(first));
    ASSERT_TRUE(provider.Attach(shared(first)));
    Idle();
    EXPECT_EQ(MarkedWords(*first.script.GetText()), Words{"recieve"});
    provider.Attach(shared(second));
    Idle();
    EXPECT_EQ(MarkedWords(*second.script.GetText()), Words{"teh"});
}

// Each line of a title page is a sentence to the checker, so the template's "by" and "in", which carry on from the
// lines above them, were marked as lower-case starts once the checker reached them.
TEST_F(AutoSpellCheckerTest, ATitlePagesLinesNeedNoCapitalButItsSentencesDo) {
    const auto titlePage = std::make_shared<PWStyledText>();
    PWTitlePageUtils::ApplyTemplate(*titlePage);
    titlePage->SetText("\r  and Another Writer\rRain. then snow.", {titlePage->GetLength(), titlePage->GetLength()});
    titlePage->SetVisibleArea(PWRect::FromSize(0, 0, 2000, 20000));
    const auto marksWith = [&](std::unique_ptr<PWIgnoreUncapPolicy> policy) {
        const auto manager = std::make_shared<PWStyledTextSpellMgr>(titlePage.get(), std::move(policy));
        const PWAutoSpellChecker titlePageChecker(titlePage.get(), manager);
        Idle();
        EXPECT_FALSE(titlePageChecker.WantsIdleTime());
        return MarkedWords(*titlePage);
    };
    EXPECT_EQ(marksWith(std::make_unique<PWIgnoreUncapPolicy>()), (Words{"by", "in", "and", "then"}));
    EXPECT_EQ(marksWith(std::make_unique<PWIgnoreUncapAtLineStarts>(*titlePage)), Words{"then"});
}

TEST_F(AutoSpellCheckerTest, TheScriptsEndStopsItsChecker) {
    Load({{"Action", "recieve"}});
    Start();
    pw::Notifications().PostGenericNotification(notifications::kScriptDestroyed, &Script());
    EXPECT_FALSE(checker->IsEnabled());
    Idle();
    EXPECT_TRUE(MarkedWords(Text()).empty());
}

TEST_F(AutoSpellCheckerTest, MarksFollowAMendItsUndoAPasteAndADeletedParagraph) {
    Load({{"Scene Heading", "INT. HOUSE - DAY"},
          {"Action", "They recieve it."},
          {"Character", "OKAFOR"},
          {"Dialogue", "Don't go. It's a well-known place, isn't it? We'll see 42 times."},
          {"Action", "Teh end."}});
    Start();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"recieve", "OKAFOR", "Teh"}));
    {
        const PWUndoRecorder step(Text(), UndoKind::Typing);
        Text().SetText("receive", RangeOf("recieve"));
    }
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"OKAFOR", "Teh"}));
    History().Undo();
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"recieve", "OKAFOR", "Teh"}));
    History().Redo();
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"OKAFOR", "Teh"}));
    const auto scrap = Text().CopyToScrap(RangeOf("Teh"));
    {
        const PWUndoRecorder step(Text(), UndoKind::Paste);
        Text().PasteScrap(*scrap, PWRangeSpec(OffsetOf("They")));
    }
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"Teh", "OKAFOR", "Teh"}));
    {
        const PWUndoRecorder step(Text(), UndoKind::Clear);
        Text().DeleteText(PWRangeSpec(RangeOf("Teh end.")), false);
    }
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"Teh", "OKAFOR"}));
    History().Undo();
    PutCaretAtEnd();
    Idle();
    EXPECT_EQ(MarkedWords(Text()), (Words{"Teh", "OKAFOR", "Teh"}));
}

} // namespace
