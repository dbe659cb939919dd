#include "core/color/PWColorUtils.h"
#include "core/input/PWMouseEvent.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/themes/PWThemes.h"
#include "platform/themes/ThemeKeys.h"
#include "script/alternates/PWAlternateLines.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteEmbeddedRef.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWSceneSummaryEmbedRef.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tables/keys/ScriptStrings.h"
#include "tests/script/support/PagedScriptTest.h"
#include "text/undo/PWUndoRecorder.h"
#include "textengine/device/GraphicsCanvas.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/objects/EmbedRecord.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ScriptDrawingTest : public PagedScriptTest {
protected:
    ~ScriptDrawingTest() override { PWPrintSettings::GetPrintSettings().Reset(); }

    RecordingGraphicsImp& Print(int page = 0) {
        mPaper = RecordingGraphics();
        Text().SetOutputState({.printing = true});
        textengine::GraphicsCanvas canvas(mPaper);
        textengine::DrawPageIntoDevice(Text().EngineRef(), canvas, page, {.bottom = 792, .right = 612});
        Text().SetOutputState({});
        return mPaper.Drawn();
    }

    /// Where the words start on the page last printed, in points, from the left and down to their baseline.
    std::pair<int, int> PlaceOf(std::string_view words) {
        const auto* run = mPaper.Drawn().FindRun(words);
        return run ? std::pair<int, int>(std::lround(run->origin.x), std::lround(run->origin.y)) : std::pair(-1, -1);
    }

    /// The marks in the right margin, from the top.
    std::string RevisionMarks() {
        std::string marks;
        for (const auto& run : Print().runs)
            marks += run.origin.x > 545 ? run.text : "";
        return marks;
    }

    /// The words of the lines that carry a mark in the right margin, from the top.
    std::vector<std::string> MarkedLines() {
        std::map<long, std::string> lines;
        std::set<long> marked;
        for (const auto& run : Print().runs) {
            const long baseline = std::lround(run.origin.y);
            if (run.origin.x > 545)
                marked.insert(baseline);
            else
                lines[baseline] += run.text;
        }
        std::vector<std::string> words;
        for (const long baseline : marked)
            words.push_back(lines[baseline]);
        return words;
    }

    /// A scene whose speech the first page's end breaks after its second line, with the scene's marks on.
    void LoadASpeechThatAPageBreaks() {
        Load(Paragraphs{{"Scene Heading", "INT. HALL"}} + FillerLines(kLinesPerPage - 7) +
             Paragraphs{{"Character", "Ann"},
                        {"Dialogue", "One."},
                        {"Dialogue", "Two."},
                        {"Dialogue", "Three."},
                        {"Dialogue", "Four."},
                        {"Dialogue", "Five."}});
        Text().SetSmartQuotes(false);
        PWMoreContinued marks = Script().GetMoreContinued();
        marks.SetSceneBottomOfPage(true);
        marks.SetSceneTopOfNext(true);
        Text().SetMoreContinued(marks);
    }

    PWRevisionObject& AddSet(int id, const char* mark) {
        PWRevisionObject& set = Text().GetRevisionMgr().GetRevisions()->emplace_back();
        set.SetId(id);
        set.SetRevisionString(mark);
        return set;
    }

private:
    RecordingGraphics mPaper;
};

TEST_F(ScriptDrawingTest, TheMarksOfABreakStandUnderThePagesLastLineAndAboveTheNextOnesFirst) {
    LoadASpeechThatAPageBreaks();
    Script().GetScene(0).SetSceneNumber("14");

    // The page would hold "Four." on its last line; it gives two lines up to "(MORE)" and "(CONTINUED)" instead.
    Print(0);
    const int last = PlaceOf("Two.").second;
    EXPECT_EQ(last, PlaceOf("INT. HALL").second + (kLinesPerPage - 3) * 12);
    EXPECT_EQ(PlaceOf("14"), std::pair(54, PlaceOf("INT. HALL").second));
    EXPECT_EQ(PlaceOf("(MORE)"), std::pair(252, last + 12));
    EXPECT_EQ(PlaceOf("(CONTINUED)"), std::pair(540 - 80, last + 24));

    Print(1);
    const int first = PlaceOf("Three.").second;
    EXPECT_EQ(PlaceOf("ANN (CONT'D)"), std::pair(252, first - 12));
    EXPECT_EQ(PlaceOf("CONTINUED:"), std::pair(108, first - 24));
}

TEST_F(ScriptDrawingTest, TheMarksAtThePagesTopStandUnderItsHeader) {
    LoadASpeechThatAPageBreaks();

    // Under a header of one line they stand in the top margin, as they always have.
    Print(1);
    EXPECT_EQ(PlaceOf("CONTINUED:").second, PlaceOf("2.").second + 12);
    EXPECT_EQ(PlaceOf("ANN (CONT'D)").second, PlaceOf("2.").second + 24);
    EXPECT_EQ(PlaceOf("Three.").second, PlaceOf("2.").second + 36);

    // Under a taller one the page's text moves down to make room for them.
    SetHeaderLines(3);
    Print(1);
    const int header = PlaceOf("Draft 3").second;
    EXPECT_EQ(header, PlaceOf("2.").second + 24);
    EXPECT_EQ(PlaceOf("CONTINUED:"), std::pair(108, header + 12));
    EXPECT_EQ(PlaceOf("ANN (CONT'D)"), std::pair(252, header + 24));
    EXPECT_EQ(PlaceOf("Three.").second, header + 36);
}

TEST_F(ScriptDrawingTest, EachLineShowsTheMarkOfItsHighestSetThatShows) {
    Load(FillerLines(4));
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    revisions.GetRevisions()->clear();
    AddSet(5, "a");
    AddSet(2, "b").SetIsFullDraft(true);
    AddSet(9, "c");
    Text().SetRevisionMark(5, PWRangeSpec(0, OffsetOf("2.")));
    Text().SetRevisionMark(2, RangeOf("2."));
    Script().GetDeletionMgr().Add(9, OffsetOf("4."));

    using enum PWRevisionsShown;
    for (const auto& [shown, marks] :
         {std::pair{Active, "aa"}, {Last, "c"}, {All, "abc"}, {LastFull, "bc"}, {None, ""}}) {
        revisions.SetRevisionsShown(shown);
        EXPECT_EQ(RevisionMarks(), marks);
    }
}

TEST_F(ScriptDrawingTest, OnlyTheLinesThatChangedAreMarked) {
    Load({{"Scene Heading", "INT. HALL"},
          {"Action", "They meet."},
          {"Scene Heading", "EXT. YARD"},
          {"Action", "Rain."},
          {"Scene Heading", "INT. BARN"},
          {"Action", "Hay."}});
    Text().GetRevisionMgr().SetRevisionMode(true);
    {
        const PWUndoRecorder step(Text(), undokinds::kOmitScene);
        Script().GetScene(1).Omit();
    }
    EXPECT_THAT(MarkedLines(), ElementsAre(strings::kOmittedSceneText.GetString()));

    PutCaret(RangeOf("They meet.").end);
    Type("\rThey sit.");
    EXPECT_THAT(MarkedLines(), ElementsAre("They sit.", strings::kOmittedSceneText.GetString()));

    // A paragraph split in two moves its second half onto a line of its own.
    PutCaret(OffsetOf("Hay."));
    Type("Dry\r");
    EXPECT_THAT(MarkedLines(), ElementsAre("They sit.", strings::kOmittedSceneText.GetString(), "Dry", "Hay."));
}

TEST_F(ScriptDrawingTest, OnlyAComparisonMarksTheLinesWhoseWordsItColoured) {
    Load(FillerLines(3));
    Text().SetFontDesc(PWFontDesc::TextColor(palette::kPureRed), RangeOf("2."));
    Text().SetFontDesc(PWFontDesc::TextColor(palette::kPureBlue), RangeOf("3."));
    EXPECT_EQ(RevisionMarks(), "");

    Text().MarkAsComparison();
    EXPECT_EQ(RevisionMarks(), "||");
}

TEST_F(ScriptDrawingTest, EveryHeadingOfTheUsualFormatHasItsNumberOnBothSides) {
    const std::string headings[] = {"INT. " + std::string(48, 'A'), "EXT. " + std::string(54, 'B'),
                                    "INT. " + std::string(51, 'C')};
    Paragraphs script;
    for (const std::string& heading : headings)
        script.emplace_back("Scene Heading", heading);
    Load(script);
    for (int scene = 0; scene < 3; ++scene)
        Script().GetScene(scene).SetSceneNumber(std::to_string(scene + 21));

    const auto numbersOnPaper = [&] {
        std::vector<std::pair<std::string, int>> numbers;
        for (const auto& run : Print().runs) {
            if (run.text.size() == 2 && std::isdigit(static_cast<unsigned char>(run.text[0])))
                numbers.emplace_back(run.text, static_cast<int>(std::lround(run.origin.x)));
        }
        return numbers;
    };
    // The right number ends at 531 points.
    using Numbers = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(numbersOnPaper(), (Numbers{{"21", 54}, {"21", 516}, {"22", 54}, {"22", 516}, {"23", 54}, {"23", 516}}));

    // Only a heading whose right indent reaches past the number's place loses the right one.
    Text().GetSceneNumberMgr().SetRightLocation(60);
    EXPECT_EQ(numbersOnPaper(), (Numbers{{"21", 54}, {"22", 54}, {"23", 54}}));
}

TEST_F(ScriptDrawingTest, DualDialogueIsMarkedAndColouredLikeTheRest) {
    Load({{"Character", "ANN"},
          {"Dialogue", "Left."},
          {"Character", "BOB"},
          {"Dialogue", "Right."},
          {"Action", "Rain."}});
    Text().SetRevisionMark(Text().GetRevisionMgr().GetActiveRevision().GetId(), RangeOf("Right"));
    Text().InsertDualDialogue(PWRangeSpec(0));
    PWPrintSettings::GetPrintSettings().coloredTextRevisions = true;

    EXPECT_EQ(RevisionMarks(), "*");
    EXPECT_EQ(PlaceOf("*").second, PlaceOf("Right").second);
    EXPECT_EQ(Print().FindRun("Right")->color.GetColorRef(), palette::kRed.GetColorRef());
    EXPECT_EQ(Print().FindRun("Left")->color, PWColor::kBlack);
    EXPECT_TRUE(Text().PageHasAnyRevision(0));
}

TEST_F(ScriptDrawingTest, TheRulesOfAnOpenDualDialogueRunFromTheLeftOfItsLines) {
    Load({{"Character", "ANN"},
          {"Dialogue", "Left."},
          {"Character", "BOB"},
          {"Dialogue", "Right."},
          {"Action", "Rain."}});
    Text().InsertDualDialogue(PWRangeSpec(0));
    Text().BeginEditDualDialogue(PWRangeSpec(0));
    Text().SetVisibleArea(PWRect::FromSize(0, 0, 612, 792));
    RecordingGraphics screen;
    Text().Draw(screen, screen.GetDeviceSize());
    std::vector<const RecordingGraphicsImp::Run*> rules;
    for (const RecordingGraphicsImp::Run& run : screen.Drawn().runs) {
        if (run.text.starts_with("—"))
            rules.push_back(&run);
    }
    ASSERT_EQ(rules.size(), 2U) << "above the block and below it";
    const auto* rain = screen.Drawn().FindRun("Rain.");
    ASSERT_NE(rain, nullptr);
    const long left =
        std::lround(rain->origin.x) - Script().GetElementList().GetActionElement()->GetParagraphSpec().GetLeftIndent();
    for (const auto* rule : rules)
        EXPECT_EQ(std::lround(rule->origin.x), left);
}

TEST_F(ScriptDrawingTest, PaperGetsOnlyTheColoursAskedFor) {
    Load({{"Character", "ANN (V.O.)"}, {"Dialogue", "Old new"}});
    Text().SetRevisionMark(Text().GetRevisionMgr().GetActiveRevision().GetId(), RangeOf("new"));
    Text().GetData().highlights.Add({"Ann", true, palette::kBrightYellow});
    const auto highlights = [&] {
        return std::ranges::count(Print().shapes, palette::kBrightYellow.GetColorRef(),
                                  [](const auto& shape) { return shape.color.GetColorRef(); });
    };
    EXPECT_EQ(Print().FindRun("new")->color, PWColor::kBlack);
    EXPECT_EQ(highlights(), 0);

    PWPrintSettings::GetPrintSettings().coloredTextRevisions = true;
    PWPrintSettings::GetPrintSettings().coloredBackground = true;
    EXPECT_EQ(Print().FindRun("new")->color.GetColorRef(), palette::kRed.GetColorRef());
    EXPECT_EQ(highlights(), 3);
}

// In Tags Mode a tagged word of a highlighted speech keeps the speaker's ground unless its tag has a ground of its own.
TEST_F(ScriptDrawingTest, OnlyATagWithAGroundCoversTheSpeakersHighlight) {
    Load({{"Character", "ANN"}, {"Dialogue", "Old new"}});
    Text().GetData().highlights.Add({"Ann", true, palette::kBrightYellow});
    PWPrintSettings::GetPrintSettings().coloredBackground = true;
    PWTagManager& tags = Script().AccessTagManager();
    tags.FinishReading();
    const auto tag = [&](std::string_view words, std::string_view category, std::optional<PWColor> ground) {
        PWFontDesc look;
        look.SetTextColor(palette::kRed);
        if (ground)
            look.SetBackColor(*ground);
        tags.TagRange(tags.CreateDefinition(category, tags.CreateCategory(category, look)), RangeOf(words), false);
    };
    tag("Old", "Birdsong", std::nullopt);
    tag("new", "Scenery", palette::kOlive);
    const auto groundUnder = [&](std::string_view words) {
        const RecordingGraphicsImp& paper = Print();
        const RecordingGraphicsImp::Run* run = paper.FindRun(words);
        EXPECT_NE(run, nullptr) << words;
        // Within the first letter, above its baseline.
        const double x = run ? run->origin.x + 1 : -1;
        const double y = run ? run->origin.y - 2 : -1;
        PWColor ground = PWColor::kWhite;
        for (const RecordingGraphicsImp::Shape& shape : paper.shapes) {
            const PWRectF& box = shape.bounds;
            if (shape.kind == RecordingGraphicsImp::ShapeKind::Fill && box.x <= x && x < box.x + box.width &&
                box.y <= y && y < box.y + box.height)
                ground = shape.color;
        }
        return ground.GetColorRef();
    };
    struct TagsMode {
        TagsMode() { PWTagManager::SetInTagMode(true); }
        ~TagsMode() { PWTagManager::SetInTagMode(false); }
    } const tagsMode;

    EXPECT_EQ(groundUnder("Old"), palette::kBrightYellow.GetColorRef());
    EXPECT_EQ(groundUnder("new"), palette::kOlive.GetColorRef());
}

TEST_F(ScriptDrawingTest, AClickOnAMarkerShowsAnotherAlternate) {
    Load({{"Character", "ANN"}, {"Dialogue", "One."}, {"Action", "Rain."}});
    PWAlternateLines(Text(), OffsetOf("One")).Add();
    Type("Two.");
    const PWRect previous = PWParagraphMarker::FindAll(Text(), OffsetOf("Two")).front().rect;
    const PWPoint inside(previous.x + 2, previous.y + 2);

    EXPECT_TRUE(Text().HoverMarkerAt(inside));
    EXPECT_FALSE(Text().OverrideCaretMove(PWMouseEvent(false, false, false, 0, 1, {inside.x - 20, inside.y})));
    EXPECT_TRUE(Text().OverrideCaretMove(PWMouseEvent(false, false, false, 0, 1, inside)));
    EXPECT_EQ(Dump().at(1).second, "One.");
}

// The reach of the markers is found from the paragraphs' runs; it must be what a walk of every paragraph of the range
// finds: those with alternates and the caret's, at either end of the range as well.
TEST_F(ScriptDrawingTest, TheMarkersReachAsFarAsThoseOfAnyParagraphOfTheRange) {
    Load({{"Character", "ANN"},
          {"Dialogue", "One."},
          {"Action", "Rain falls on the roof."},
          {"Character", "BO"},
          {"Dialogue", "Three."},
          {"Action", "Wind."},
          {"Transition", "CUT TO:"}});
    PWAlternateLines(Text(), OffsetOf("One")).Add();
    Type("Two.");
    PWAlternateLines(Text(), OffsetOf("Three")).Add();
    Type("Four.");
    // Each paragraph of the range in turn, from the one at its start, as the markers were once looked for.
    const auto walked = [&](const PWRange& range) {
        std::optional<int> reach;
        const int caret = Text().GetSelectionOffsets().start;
        for (int start = range.start; start <= range.end;) {
            const PWRange paragraph = Text().GetParagraphRange(start);
            const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(paragraph.start));
            if ((run && run->HasAlts()) || (paragraph.start <= caret && caret <= paragraph.end)) {
                const int right = Text().GetPageAreaRect().GetRight() -
                                  GetParRecordAt(Text().EngineRef(), paragraph.start).rightIndent;
                reach = std::max(reach.value_or(right), right);
            }
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        return reach;
    };
    // Beyond its right indent, a paragraph's markers reach as far as those of any other.
    Text().SetSelection(PWRange(0, 0));
    const PWRange two(OffsetOf("Two"), OffsetOf("Two"));
    const int widest = PWParagraphMarker::FindFurthestReach(Text(), two).value_or(0) - walked(two).value_or(0);
    ASSERT_GT(widest, 0);
    const int length = Text().GetLength();
    const int carets[] = {0, OffsetOf("Rain"), OffsetOf("Wind") + 2, OffsetOf("CUT"), length};
    const PWRange ranges[] = {{0, 0},
                              {0, length},
                              {OffsetOf("Rain"), OffsetOf("Rain")},
                              {OffsetOf("Rain"), OffsetOf("BO")},
                              {OffsetOf("Rain"), OffsetOf("Four")},
                              {OffsetOf("Two") + 2, OffsetOf("Rain")},
                              {OffsetOf("BO") - 1, OffsetOf("BO") - 1},
                              {OffsetOf("Wind"), length}};
    for (const int caret : carets) {
        Text().SetSelection(PWRange(caret, caret));
        for (const PWRange& range : ranges) {
            const std::optional<int> expected = walked(range);
            const std::optional<int> found = PWParagraphMarker::FindFurthestReach(Text(), range);
            const std::string where = fmt::format("caret {}, range {} to {}", caret, range.start, range.end);
            ASSERT_EQ(found.has_value(), expected.has_value()) << where;
            if (found) {
                EXPECT_EQ(*found - widest, *expected) << where;
            }
        }
    }
}

// The grey of the badges and the count beside a dialogue was one for every theme, and faded into the night page.
TEST_F(ScriptDrawingTest, TheMarkersOfAlternatesReadOnThePageOfEveryTheme) {
    Load({{"Character", "ANN"}, {"Dialogue", "One."}, {"Action", "Rain."}});
    PWAlternateLines(Text(), OffsetOf("One")).Add();
    Type("Two.");
    using namespace PWThemeIdConstants;
    for (const char* theme : {kFileMode, kNightMode, kMidnightMode}) {
        PWThemes::GetInstance().SetCurrentTheme(theme);
        const PWColor page = Text().GetPageColor();
        RecordingGraphics screen;
        for (const PWParagraphMarker& marker : PWParagraphMarker::FindAll(Text(), OffsetOf("Two")))
            marker.Draw(Text(), screen, {});
        const RecordingGraphicsImp& drawn = screen.Drawn();
        EXPECT_EQ(drawn.shapes.size(), 4U) << theme;
        for (const RecordingGraphicsImp::Shape& badge : drawn.shapes)
            EXPECT_GE(PWColorUtils::GetContrastRatio(badge.color, page), PWColorUtils::kReadableContrast) << theme;
        ASSERT_EQ(drawn.runs.size(), 1U) << theme;
        EXPECT_EQ(drawn.runs[0].text, "2/2");
        EXPECT_GE(PWColorUtils::GetContrastRatio(drawn.runs[0].color, page), PWColorUtils::kReadableContrast) << theme;
    }
    PWThemes::GetInstance().SetCurrentTheme(kFileMode);
}

// What a failing disk or a copy cut short leaves of an object's own fields: a length that runs past the data, or a text
// held in them that cannot be read. The object is read as one of its kind that holds nothing, and the page around it
// still prints.
TEST_F(ScriptDrawingTest, AnObjectWhoseOwnFieldsAreDamagedLeavesThePageAroundItWhole) {
    struct Case {
        const char* name;
        std::function<void()> insert;
        /// Where the object's own fields start in its data: after the block's length, the kind and the values.
        std::size_t fieldsAt;
        bool holdsText;
        std::function<void(const PWEmbeddedRef&)> expect;
        /// Words that the page shows on the object's other side; the omitted scene takes the rest of the script.
        const char* beyond;
    };
    const std::vector<Case> cases{
        {"summary",
         [this] {
             Text().InsertEmbeddedRefAt(PWSceneSummaryEmbedRef("She leaves."), PWRangeSpec(OffsetOf("INT. HALL") + 9),
                                        false);
         },
         4 + 4 + 8 + 4, false,
         [](const PWEmbeddedRef& object) {
             EXPECT_EQ(dynamic_cast<const PWSceneSummaryEmbedRef&>(object).GetSummary(), "");
         },
         "Last."},
        {"note marker",
         [this] {
             PWScriptNoteEmbeddedRef note(3, true, &Text());
             note.GetText()->SetText("Body", PWDocumentRangeSpec());
             note.SetNoteId(7);
             Text().InsertEmbeddedRefAt(note, PWRangeSpec(OffsetOf("First.") + 6), false);
         },
         4 + 4 + 8, true,
         [](const PWEmbeddedRef& object) {
             const auto& note = dynamic_cast<const PWScriptNoteEmbeddedRef&>(object);
             EXPECT_EQ(note.GetText()->GetLength(), 0);
             EXPECT_EQ(note.GetMarkerChar(), 0);
             EXPECT_EQ(note.GetNoteId(), kNoNoteId);
         },
         "Last."},
        {"omitted scene", [this] { Script().GetScene(1).Omit(); }, 4 + 4 + 8, true,
         [](const PWEmbeddedRef& object) {
             EXPECT_EQ(dynamic_cast<const PWEmbeddedOmittedScene&>(object).GetText()->GetLength(), 0);
         },
         "Bye."},
        {"dual dialogue", [this] { Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANN"))); }, 4 + 4 + 8, true,
         [](const PWEmbeddedRef& object) {
             EXPECT_TRUE(dynamic_cast<const PWEmbeddedDualDialogue&>(object).IsEmpty());
         },
         "Last."},
    };
    const std::vector<std::pair<const char*, std::function<void(std::vector<std::uint8_t>&, std::size_t)>>> damages{
        {"length past the data", [](auto& bytes, std::size_t at) { std::fill_n(bytes.begin() + at, 4, 0x7f); }},
        {"text that cannot be read",
         [](auto& bytes, std::size_t at) {
             std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4, bytes.end() - 44, 0xee);
         }},
    };
    for (const Case& c : cases) {
        for (std::size_t index = 0; index < (c.holdsText ? damages.size() : 1); ++index) {
            const auto& [damageName, damage] = damages[index];
            SCOPED_TRACE(fmt::format("{}, {}", c.name, damageName));
            Load({{"Scene Heading", "INT. HALL"},
                  {"Action", "First."},
                  {"Character", "ANN"},
                  {"Dialogue", "Hi."},
                  {"Character", "BOB"},
                  {"Dialogue", "Bye."},
                  {"Scene Heading", "EXT. YARD"},
                  {"Action", "Last."}});
            c.insert();
            int offset = 0;
            PWEmbeddedRef found = Text().FindEmbeddedRef(WalkDirection::Forward, offset);
            const textengine::EmbedRef record = found.GetEngineRecord();
            ASSERT_TRUE(record && record->data);
            std::vector<std::uint8_t> bytes(record->data.Records().begin(), record->data.Records().end());
            ASSERT_GT(bytes.size(), c.fieldsAt + 4 + 44);
            damage(bytes, c.fieldsAt);
            record->data = textengine::ByteRef(std::span<const std::uint8_t>(bytes));

            std::unique_ptr<PWEmbeddedRef> object;
            ASSERT_NO_THROW(object = Text().MakeEmbeddedRef(offset).Load(&Text()));
            EXPECT_TRUE(object->IsDamaged());
            EXPECT_EQ(object->GetKind(), found.GetKind());
            c.expect(*object);
            ASSERT_NO_THROW(Print(0));
            for (const char* words : {"INT. HALL", "First.", c.beyond})
                EXPECT_NE(PlaceOf(words).first, -1) << words;
        }
    }
}

} // namespace
