#include "core/strings/PWStringUtils.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageMarks.h"
#include "script/pagination/ScriptPageBreaks.h"
#include "tests/script/support/PagedScriptTest.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"

#include <gmock/gmock.h>

#include <random>

using namespace testing;

namespace {

/// A line of Courier, and so of each mark.
constexpr int kLineHeight = 12;

constexpr char kSpeech[] = "The first sentence runs over two whole lines. The second one is a good deal longer, and "
                           "it goes on for the third line and a fourth and a fifth.";

class PaginationTest : public PagedScriptTest {
protected:
    static bool IsSpoken(ElementType type) {
        return type == ElementType::Dialogue || type == ElementType::Parenthetical;
    }

    /// How far the marks under the page's last line reach past the end of its text area; 0 or less when they fit.
    int MeasureFootOverflow(int page, int lineHeight = kLineHeight) {
        textengine::TextRecord& engine = Text().EngineRef();
        std::vector<textengine::Line> lines = textengine::GetPageLines(engine, page);
        std::erase_if(lines, [](const textengine::Line& line) { return line.flags.Has(textengine::LineFlag::Hidden); });
        const int marks = PWPageMarks::Find(Text(), page).CountLinesBelow() * lineHeight;
        return lines.back().rect.bottom + marks - textengine::GetPageRectWithMargins(engine, lines.back().area).bottom;
    }

    /// The visible lines of the page.
    std::vector<textengine::Line> LinesOfPage(int page) {
        std::vector<textengine::Line> lines = textengine::GetPageLines(Text().EngineRef(), page);
        std::erase_if(lines, [](const textengine::Line& line) { return line.flags.Has(textengine::LineFlag::Hidden); });
        return lines;
    }

    /// How far below the top of its text area the page's first line stands.
    int MeasureTopRoom(int page) {
        const textengine::Line first = LinesOfPage(page).front();
        return first.rect.top - textengine::GetPageRectWithMargins(Text().EngineRef(), first.area).top;
    }

    /// Where each line of each page stands, in whichever text breaks the pages.
    std::vector<std::vector<std::pair<int, int>>> PlaceLines() {
        PWStyledText& pages = Text().GetLinkedText() ? *Text().GetLinkedText() : Text();
        std::vector<std::vector<std::pair<int, int>>> places;
        for (int page = 0, count = textengine::GetPageCount(pages.EngineRef()); page < count; ++page) {
            places.emplace_back();
            for (const textengine::Line& line : textengine::GetPageLines(pages.EngineRef(), page))
                places.back().emplace_back(line.begin, line.rect.top);
        }
        return places;
    }

    /// The pages must be those that a layout from scratch gives.
    void ExpectLaidOutAfresh() {
        const auto kept = PlaceLines();
        Text().RelayoutRange(PWDocumentRangeSpec());
        EXPECT_EQ(kept, PlaceLines());
    }

    void ChangeMarks(const std::function<void(PWMoreContinued&)>& change) {
        PWMoreContinued settings = Script().GetMoreContinued();
        change(settings);
        Text().SetMoreContinued(settings);
    }

    /// Returns how many speeches are broken.
    int ExpectSoundBreaks() {
        int broken = 0;
        const std::vector<int> starts = PageStarts();
        for (int page = 1; page < std::ssize(starts); ++page) {
            SCOPED_TRACE(page);
            const ElementType last = PWGetPaginationType(Text(), starts[page] - 1);
            const ElementType first = PWGetPaginationType(Text(), starts[page]);
            EXPECT_THAT(last,
                        Not(AnyOf(ElementType::SceneHeading, ElementType::Character, ElementType::Parenthetical)));
            EXPECT_NE(first, ElementType::Transition);

            const std::string speaker =
                IsSpoken(first) ? PWSpeakingCharacterName(Script().GetElementList(), Text(), starts[page]) : "";
            EXPECT_EQ(PWPageMarks::Find(Text(), page - 1).dialogueBottom, IsSpoken(first) ? "(MORE)" : "");
            EXPECT_LE(MeasureFootOverflow(page - 1), 0);
            EXPECT_THAT(PWPageMarks::Find(Text(), page).dialogueTop, StartsWith(PWStringUtils::Uppercased(speaker)));
            EXPECT_EQ(PWPageMarks::Find(Text(), page).dialogueTop.ends_with("D)"), IsSpoken(first));
            broken += IsSpoken(first);
        }
        return broken;
    }

    /// Lengthens, shortens or splits a paragraph of action or dialogue, which leaves the script well formed.
    void EditAtRandom(std::mt19937& random) {
        const int offset = static_cast<int>(random() % Text().GetLength());
        const PWRange paragraph = Text().GetParagraphRange(offset);
        const ElementType type = Text().GetElementType(offset);
        if ((type != ElementType::Action && type != ElementType::Dialogue) || offset == paragraph.start ||
            offset >= paragraph.end - 2)
            return;
        PutCaret(offset);
        switch (random() % 3) {
        case 0:
            return Text().TypeText(std::string_view(kSpeech).substr(0, random() % sizeof kSpeech));
        case 1:
            Text().DeleteText(PWRangeSpec(offset, paragraph.end - 2));
            return;
        default:
            return Type("\n");
        }
    }
};

TEST_F(PaginationTest, TheRulesHoldOnEveryPageBeforeAndAfterEdits) {
    Load(GenerateScreenplay(120));
    EXPECT_GT(Text().CountPages(), 100);
    EXPECT_GT(ExpectSoundBreaks(), 0);

    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        for (int edit = 0; edit < 40; ++edit) {
            EditAtRandom(random);
            ASSERT_GT(Text().CountPages(), 0);
        }
        ExpectSoundBreaks();
    }
    const std::vector<int> edited = PageStarts();
    Load(Dump());
    EXPECT_EQ(edited, PageStarts());
}

TEST_F(PaginationTest, ASpeechBreaksBetweenSentencesUnlessThatIsOff) {
    Load(FillerLines(kLinesPerPage - 5) + Paragraphs{{"Character", "Ann (O.S.)"}, {"Dialogue", kSpeech}});
    Text().SetSmartQuotes(false);
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("The second")));
    EXPECT_EQ(PWPageMarks::Find(Text(), 0), (PWPageMarks{.dialogueBottom = "(MORE)"}));
    EXPECT_EQ(PWPageMarks::Find(Text(), 1), (PWPageMarks{.dialogueTop = "ANN (O.S.) (CONT'D)"}));

    // Then the page gives up a whole line, and keeps one free for "(MORE)".
    Text().SetBreakDialogueAndActionAtSentences(false);
    EXPECT_EQ(PageStarts().back(), OffsetOf("good deal longer"));
    EXPECT_LE(MeasureFootOverflow(0), 0);
}

TEST_F(PaginationTest, MoreTakesALineOfThePageThatItEnds) {
    std::string speech;
    for (int sentence = 1; sentence <= 8; ++sentence)
        speech += fmt::format("Sentence number {} goes on and on. ", sentence);
    // The cue stands on the 50th line, and the fourth sentence ends on the page's last.
    Load(FillerLines(kLinesPerPage - 6) + Paragraphs{{"Character", "Ann"}, {"Dialogue", speech}});
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Sentence number 4")));
    EXPECT_EQ(PWPageMarks::Find(Text(), 0).dialogueBottom, "(MORE)");
    EXPECT_EQ(MeasureFootOverflow(0), 0);

    ChangeMarks([](PWMoreContinued& marks) { marks.SetDialogueBottomOfPage(false); });
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Sentence number 5")));
    EXPECT_EQ(MeasureFootOverflow(0), 0);
}

TEST_F(PaginationTest, MoreTakesALineOfItsOwnFont) {
    std::string speech;
    for (int sentence = 1; sentence <= 8; ++sentence)
        speech += fmt::format("Sentence number {} goes on and on. ", sentence);
    Load(FillerLines(kLinesPerPage - 6) + Paragraphs{{"Character", "Ann"}, {"Dialogue", speech}});
    ASSERT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Sentence number 4")));

    const auto setSize = [&](int size) {
        ChangeMarks([&](PWMoreContinued& marks) {
            PWFontSpec font = marks.GetFontSpec();
            font.SetSize(size);
            marks.SetFontSpec(font);
        });
    };
    // Twice the size takes twice the height, and the third sentence goes too.
    setSize(24);
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Sentence number 3")));
    EXPECT_LE(MeasureFootOverflow(0, 2 * kLineHeight), 0);
    setSize(12);
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Sentence number 4")));
}

TEST_F(PaginationTest, ContinuedTakesTwoLinesOfThePageThatItEnds) {
    Load(Paragraphs{{"Scene Heading", "INT. HALL"}} + FillerLines(kLinesPerPage + 10));
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("line 54.")));

    ChangeMarks([](PWMoreContinued& marks) { marks.SetSceneBottomOfPage(true); });
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("line 52.")));
    EXPECT_EQ(PWPageMarks::Find(Text(), 0).sceneBottom, "(CONTINUED)");
    EXPECT_EQ(MeasureFootOverflow(0), 0);
}

TEST_F(PaginationTest, TheMarksAtAPagesTopTakeRoomOfItsTextOnlyWhereTheHeaderLeavesThemNone) {
    // The header starts half an inch down, and the text an inch down or under the header.
    struct Case {
        int headerLines;
        int sceneRoom;
        int sceneLines;
        int speechRoom;
    };
    for (const Case& expected : {Case{1, 0, 54, 0}, Case{2, 12, 53, 0}, Case{3, 24, 52, 12}, Case{4, 24, 51, 12}}) {
        SCOPED_TRACE(expected.headerLines);
        // "CONTINUED:" takes two lines above the first of page 2.
        Load(Paragraphs{{"Scene Heading", "INT. HALL"}} + FillerLines(2 * kLinesPerPage + 10));
        ChangeMarks([](PWMoreContinued& marks) { marks.SetSceneTopOfNext(true); });
        SetHeaderLines(expected.headerLines);
        EXPECT_EQ(PWPageMarks::Find(Text(), 1).sceneTop, "CONTINUED:");
        EXPECT_EQ(MeasureTopRoom(0), 0);
        EXPECT_EQ(MeasureTopRoom(1), expected.sceneRoom);
        EXPECT_EQ(std::ssize(LinesOfPage(1)), expected.sceneLines);

        // The cue and its "(CONT'D)" take one.
        Load(FillerLines(kLinesPerPage - 6) +
             Paragraphs{{"Character", "Ann"}, {"Dialogue", kSpeech + std::string(kSpeech)}});
        SetHeaderLines(expected.headerLines);
        EXPECT_EQ(PWPageMarks::Find(Text(), 1).dialogueTop, "ANN (CONT'D)");
        EXPECT_EQ(MeasureTopRoom(1), expected.speechRoom);
    }
}

TEST_F(PaginationTest, APageGivesUpItsRoomAtTheTopOnceNoMarkStandsThere) {
    Load(FillerLines(kLinesPerPage - 6) +
         Paragraphs{{"Character", "Ann"}, {"Dialogue", kSpeech + std::string(kSpeech)}});
    SetHeaderLines(3);
    ASSERT_EQ(MeasureTopRoom(1), 12);

    ChangeMarks([](PWMoreContinued& marks) { marks.SetDialogueTopOfNext(false); });
    EXPECT_EQ(MeasureTopRoom(1), 0);
    ChangeMarks([](PWMoreContinued& marks) { marks.SetDialogueTopOfNext(true); });
    EXPECT_EQ(MeasureTopRoom(1), 12);

    // Without its cue the speech is no longer one, and nothing goes on at the top of the page.
    Text().ApplyElement(Element("Action"), PWRangeSpec(OffsetOf("Ann")));
    EXPECT_EQ(PWPageMarks::Find(Text(), 1), PWPageMarks());
    EXPECT_EQ(MeasureTopRoom(1), 0);
    const std::vector<int> starts = PageStarts();
    Text().RelayoutRange(PWDocumentRangeSpec());
    EXPECT_EQ(PageStarts(), starts);
}

TEST_F(PaginationTest, AnActEndsTheSceneBeforeIt) {
    for (const bool speedView : {false, true}) {
        SCOPED_TRACE(speedView);
        // The act starts page 3, and the two before go on with the hall; the pages of the act have no scene yet.
        Load(Paragraphs{{"Scene Heading", "INT. HALL"}} + FillerLines(kLinesPerPage + 10) +
             Paragraphs{{"New Act", "Act two"}} + FillerLines(3 * kLinesPerPage, 1000));
        ChangeMarks([](PWMoreContinued& marks) {
            marks.SetSceneBottomOfPage(true);
            marks.SetSceneTopOfNext(true);
        });
        SetHeaderLines(3);
        if (speedView)
            Text().SetSpeedView();
        const std::vector<int> starts = PageStarts();
        ASSERT_EQ(starts[2], OffsetOf("Act two"));
        EXPECT_EQ(PWPageMarks::Find(Text(), 0), (PWPageMarks{.sceneBottom = "(CONTINUED)"}));
        EXPECT_EQ(PWPageMarks::Find(Text(), 1), (PWPageMarks{.sceneTop = "CONTINUED:"}));
        for (int page = 2; page < std::ssize(starts); ++page)
            EXPECT_EQ(PWPageMarks::Find(Text(), page), PWPageMarks()) << page;

        // The heading decides only for the pages up to the act.
        Text().ApplyElement(Element("General"), PWRangeSpec(0));
        ExpectLaidOutAfresh();
        EXPECT_EQ(PWPageMarks::Find(Text(), 1), PWPageMarks());
        const std::vector<int> general = PageStarts();
        EXPECT_EQ(std::vector(general.begin() + 2, general.end()), std::vector(starts.begin() + 2, starts.end()));
        Text().ApplyElement(Element("Scene Heading"), PWRangeSpec(0));
        ExpectLaidOutAfresh();
        EXPECT_EQ(PageStarts(), starts);

        // Without the act the hall goes on over every page, and each keeps room for its marks again.
        Text().ApplyElement(Element("Action"), PWRangeSpec(OffsetOf("Act two")));
        ExpectLaidOutAfresh();
        EXPECT_THAT(PWPageMarks::Find(Text(), 3).sceneTop, StartsWith("CONTINUED:"));
        Text().ApplyElement(Element("New Act"), PWRangeSpec(OffsetOf("Act two")));
        ExpectLaidOutAfresh();
        EXPECT_EQ(PageStarts(), starts);
    }
}

TEST_F(PaginationTest, AKeyThatTakesOutAnEmptyActLaysOutThePagesUpToTheNextHeading) {
    struct Removal {
        const char* name;
        int caretAfterAct; // from the start of the paragraph after the act
        KeyCode key;
    };
    const Removal removals[] = {
        {"Backspace in the act", -1, KeyCode::Backspace},
        {"Delete in the act", -1, KeyCode::ForwardDelete},
        {"Backspace after the act", 0, KeyCode::Backspace},
    };
    for (const bool speedView : {false, true}) {
        for (const Removal& removal : removals) {
            SCOPED_TRACE(testing::Message() << removal.name << (speedView ? ", speed view" : ""));
            // The act's page is full without it, so its line and the page's "(CONTINUED)" trade places, and the pages
            // after it break where they did: only their marks tell them that the act went.
            Load(Paragraphs{{"Scene Heading", "INT. HALL"}} + FillerLines(2 * kLinesPerPage - 6) +
                 Paragraphs{{"New Act", ""}} + FillerLines(3 * kLinesPerPage, 1000));
            ChangeMarks([](PWMoreContinued& marks) { marks.SetSceneBottomOfPage(true); });
            SetHeaderLines(3);
            if (speedView)
                Text().SetSpeedView();
            ASSERT_EQ(PWPageMarks::Find(Text(), 3), PWPageMarks());

            PutCaret(OffsetOf("line 1000.") + removal.caretAfterAct);
            Press(PWKey(removal.key));
            ASSERT_EQ(Text().GetElementType(OffsetOf("line 1000.") - 1), ElementType::General);
            EXPECT_EQ(PWPageMarks::Find(Text(), 3).sceneBottom, "(CONTINUED)");
            ExpectLaidOutAfresh();

            History().Undo();
            ASSERT_EQ(Text().GetElementType(OffsetOf("line 1000.") - 1), ElementType::NewAct);
            EXPECT_EQ(PWPageMarks::Find(Text(), 3), PWPageMarks());
            ExpectLaidOutAfresh();
        }
    }
}

TEST_F(PaginationTest, ALockedPageThatLeavesNoRoomForMoreOverflowsOntoAnInsertedPage) {
    Paragraphs speech;
    for (int line = 1; line <= 20; ++line)
        speech.emplace_back("Dialogue", fmt::format("Word {}.", line));
    // The cue stands on the 46th line, under a blank one, and "(MORE)" on the page's last under "Word 7.".
    Load(FillerLines(kLinesPerPage - 10) + Paragraphs{{"Character", "Ann"}} + speech + FillerLines(60, 500));
    ASSERT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Word 8."), _));
    ASSERT_EQ(MeasureFootOverflow(0), 0);
    Text().GetLockedPageMgr().LockPages();

    // One line more on page 1: the locked page 2 still starts with "Word 8.", and the line that "(MORE)" needs goes
    // to a page of its own between them.
    PutCaret(OffsetOf("line 1."));
    Text().TypeText("\r");
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Word 7."), OffsetOf("Word 8."), _));
    EXPECT_THAT(PageLabels(), ElementsAre("1", "1A", "2", "3"));
    for (int page = 0; page < 2; ++page) {
        EXPECT_LE(MeasureFootOverflow(page), 0) << page;
        EXPECT_EQ(PWPageMarks::Find(Text(), page).dialogueBottom, "(MORE)") << page;
    }
    EXPECT_EQ(PWPageMarks::Find(Text(), 1).dialogueTop, "ANN (CONT'D)");
    ExpectLaidOutAfresh();
}

TEST_F(PaginationTest, ASpeechThatGoesOnForPagesTakesItsMarksFromItsCueWhereverThatIs) {
    // The parenthetical goes to page 2 whole, so page 1 has a line to spare with "(MORE)" or without; the end of
    // page 2 has none, and is the only one that the cue changes.
    Paragraphs speech;
    for (int line = 1; line <= 2 * kLinesPerPage; ++line)
        speech.emplace_back("Dialogue", fmt::format("Word {}.", line));
    speech[10] = {"Parenthetical", "(so far as she goes, and then a bit further on)"};
    Load(FillerLines(40) + Paragraphs{{"Character", "Ann"}} + speech + FillerLines(60, 500));
    const std::vector<int> spoken = PageStarts();

    Text().ApplyElement(Element("Action"), PWRangeSpec(OffsetOf("Ann")));
    ExpectLaidOutAfresh();
    EXPECT_EQ(PageStarts()[1], spoken[1]);
    EXPECT_GT(PageStarts()[2], spoken[2]);

    // Typing that splits a paragraph of the speech can end it as well.
    Text().ApplyElement(Element("Character"), PWRangeSpec(OffsetOf("Ann")));
    ExpectLaidOutAfresh();
    EXPECT_EQ(PageStarts(), spoken);
    PutCaret(OffsetOf("Word 3."));
    Type("\n");
    Text().ApplyElement(Element("Action"), PWRangeSpec(OffsetOf("Word 3.") - 1));
    ExpectLaidOutAfresh();
}

TEST_F(PaginationTest, AWritersOwnElementObeysTheRulesOfWhatItPaginatesAs) {
    Load(FillerLines(kLinesPerPage - 2) + Paragraphs{{"Action", "Singer"}, {"Dialogue", "La."}, {"Action", "End."}});
    PWElement* singer = Script().AddElementCopy(Element("Action"), "Singer");
    singer->SetPaginateAs("Character");
    Text().ApplyElement(*singer, PWRangeSpec(OffsetOf("Singer")));
    EXPECT_THAT(PageStarts(), ElementsAre(0, OffsetOf("Singer")));
}

TEST_F(PaginationTest, SpeedViewKnowsTheSamePages) {
    Load(GenerateScreenplay(8));
    const std::vector<int> starts = PageStarts();
    Text().SetSpeedView();
    EXPECT_EQ(PageStarts(), starts);
}

TEST_F(PaginationTest, SpeedViewKnowsTheSamePagesUnderATallHeader) {
    Load(GenerateScreenplay(8));
    const std::vector<int> plain = PageStarts();
    ChangeMarks([](PWMoreContinued& marks) { marks.SetSceneTopOfNext(true); });
    SetHeaderLines(3);
    const std::vector<int> starts = PageStarts();
    ASSERT_NE(starts, plain);
    Text().SetSpeedView();
    EXPECT_EQ(PageStarts(), starts);
}

TEST_F(PaginationTest, ASceneThatGoesOnCountsItsPages) {
    // Three pages of the hall, each two lines short for its "(CONTINUED)".
    Load(Paragraphs{{"Scene Heading", "INT. HALL"}} + FillerLines(3 * (kLinesPerPage - 2) - 1) +
         Paragraphs{{"Scene Heading", "EXT. YARD"}, {"Action", "Rain."}});
    EXPECT_EQ(PWPageMarks::Find(Text(), 1), PWPageMarks());

    ChangeMarks([](PWMoreContinued& marks) {
        marks.SetSceneBottomOfPage(true);
        marks.SetSceneTopOfNext(true);
    });
    EXPECT_EQ(PWPageMarks::Find(Text(), 0), (PWPageMarks{.sceneBottom = "(CONTINUED)"}));
    EXPECT_EQ(PWPageMarks::Find(Text(), 1), (PWPageMarks{.sceneTop = "CONTINUED:", .sceneBottom = "(CONTINUED)"}));
    EXPECT_EQ(PWPageMarks::Find(Text(), 2), (PWPageMarks{.sceneTop = "CONTINUED: (2)"}));
    EXPECT_EQ(PWPageMarks::Find(Text(), 3), PWPageMarks());
    EXPECT_EQ(Text().CountPages(), 4);
}

} // namespace
