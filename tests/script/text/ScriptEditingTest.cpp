#include "core/attributes/PWAttributeValue.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWParDataFinder.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/text/ScriptScraps.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/script/support/ScriptState.h"
#include "text/scraps/PWEngineScrapBase.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyleWalker.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

const Paragraphs kScene{{"Scene Heading", "Int. Hall"}, {"Action", "They meet."}, {"Character", "Anna"},
                        {"Dialogue", "You first."},     {"Character", "Ben"},     {"Dialogue", "No."}};

class ScriptEditingTest : public ScriptTest {
protected:
    ScriptEditingTest() { Load(kScene); }

    PWRange Between(std::string_view from, std::string_view to) { return {OffsetOf(from), RangeOf(to).end}; }
    PWSPParagraphRun& RunAt(int offset) { return Text().GetParagraphRuns().CreateRun(PWTextPosition(offset)); }

    void Paste(PWEngineScrapText& scrap, int offset) {
        PWMemObject memory;
        PWOStream{memory}.WriteObject(scrap);
        const PWUndoRecorder step(Text(), UndoKind::Paste);
        Text().PasteFromMemory(memory, PWRangeSpec(offset));
    }
};

TEST_F(ScriptEditingTest, WholeParagraphsKeepTheirElementsAndPiecesJoinTheirParagraph) {
    struct Case {
        PWRange copied;
        Paragraphs target;
        int offset;
        Paragraphs after;
    };
    const Paragraph cue{"Character", "Anna"}, line{"Dialogue", "You first."}, action{"Action", "One two"};
    const Case cases[] = {
        {Between("Anna", "first.\r"), {action}, 0, {cue, line, action}},
        {Between("Anna", "first.\r"), {action}, 7, {action, cue, line}},
        {Between("Anna", "first."), {action}, 4, {{"Action", "One "}, cue, line, {"Action", "two"}}},
        {Between("Anna", "first.\r"), {{"Dialogue", ""}, action}, 0, {cue, line, action}},
        {RangeOf("Anna"), {action}, 4, {{"Action", "One Anna two"}}},
        {RangeOf("Hall"), {{"Action", ""}}, 0, {{"Action", "Hall"}}},
        {Between("meet", "Anna"), {{"Dialogue", "We "}}, 3, {{"Dialogue", "We meet."}, cue}},
    };
    for (const Case& c : cases) {
        Load(kScene);
        const auto scrap = Text().CopyToScrap(c.copied);
        Load(c.target);
        const std::string before = DescribeState(Text());
        Paste(*scrap, c.offset);
        EXPECT_EQ(Dump(), c.after);
        const std::string pasted = DescribeState(Text());
        History().Undo();
        EXPECT_EQ(DescribeState(Text()), before);
        Load(c.after);
        EXPECT_EQ(pasted, DescribeState(Text()));
    }
}

TEST_F(ScriptEditingTest, PastingBringsParagraphDataAndLeavesTheScrapAlone) {
    RunAt(0).SetTitle("Meeting");
    RunAt(OffsetOf("You")).AddAltId(Text().GetAltManager().Add(std::make_shared<PWStyledText>()));
    const auto scrap = Text().CopyToScrap(Between("Int", "first.\r"));
    const std::string words = scrap->GetText()->GetText(PWDocumentRangeSpec());
    const int end = Text().GetLength();
    Text().GetRevisionMgr().SetRevisionMode(true);
    const PWRange pasted = Text().PasteScrap(*scrap, PWRangeSpec(end));

    EXPECT_EQ(RunAt(pasted.start).GetTitleText(), "Meeting");
    ASSERT_TRUE(RunAt(pasted.end).HasAlts());
    EXPECT_NE(RunAt(pasted.end).GetAltIds(), RunAt(OffsetOf("You")).GetAltIds());
    EXPECT_NE(Text().GetRevisionMarkOfRange(pasted), 0);
    EXPECT_EQ(scrap->GetText()->GetText(PWDocumentRangeSpec()), words);
    EXPECT_EQ(scrap->GetText()->GetFontDesc(PWDocumentRangeSpec()).GetCustomStyle(), 0);
}

/// Throws at the first notification of its name that it hears.
class FailingObserver final : public PWObserver {
public:
    explicit FailingObserver(std::string_view name) { pw::Notifications().AddObserver(this, name); }
    ~FailingObserver() override { pw::Notifications().RemoveObserver(this); }
    void Notify(const PWNotification&) override {
        if (!std::exchange(mFailed, true))
            throw std::runtime_error("observer failed");
    }

private:
    bool mFailed = false;
};

TEST_F(ScriptEditingTest, APasteThatFailsHalfwayLeavesTheTextUpdatingAndHeard) {
    const auto scrap = Text().CopyToScrap(Between("Anna", "first.\r"));
    {
        const FailingObserver failing(notifications::kElementChanged);
        EXPECT_THROW(Text().PasteScrap(*scrap, PWRangeSpec(0)), std::runtime_error);
    }
    EXPECT_FALSE(Text().IsUpdateSuspended());

    const NotificationLog log({notifications::kTextChanged, notifications::kSelectionChanged});
    Paste(*scrap, 0);
    EXPECT_GE(log.Count(notifications::kTextChanged), 1);
    EXPECT_GE(log.Count(notifications::kSelectionChanged), 1);
    EXPECT_EQ(scrap->GetText()->GetText(PWDocumentRangeSpec()), "Anna\rYou first.\r");
}

TEST_F(ScriptEditingTest, BytesThatReadAsNoScrapWithTextLeaveTheTextAsItWas) {
    PWMemObject streamed;
    PWOStream{streamed}.WriteObject(*Text().CopyToScrap(Between("Anna", "first.\r")));
    const std::string bytes(streamed.GetBytes());
    const std::string before = DescribeState(Text());
    // Nothing, or cut short in the header or the scrap's body: a paste reads the whole before it changes the text.
    for (const std::size_t length : {std::size_t{0}, std::size_t{3}, bytes.size() / 2, bytes.size() - 4}) {
        const std::string_view cut = std::string_view(bytes).substr(0, length);
        PWMemObject memory(cut);
        std::unique_ptr<PWEngineScrapText> scrap;
        try {
            PWEngineScrapBase header;
            PWIStream{memory}.ReadObject(header);
            scrap = MakeScriptScrapText(&header);
            PWIStream{memory}.ReadObject(*scrap);
            EXPECT_FALSE(scrap->GetText()) << length;
        } catch (const std::exception&) {
        }
        PWMemObject pasted(cut);
        try {
            Text().PasteFromMemory(pasted, RangeOf("meet"));
        } catch (const std::exception&) {
        }
        EXPECT_EQ(DescribeState(Text()), before) << length;
    }
}

TEST_F(ScriptEditingTest, ASpeechPastedOnEmptyDialogueIsTrimmed) {
    Load({{"Dialogue", "  Well. "}, {"Dialogue", "No. "}, {"Character", "Ben"}, {"Dialogue", ""}, {"Action", "Rain."}});
    RunAt(OffsetOf("No.")).SetBookmark("Here");
    Paste(*Text().CopyToScrap(PWRange(0, OffsetOf("Ben"))), OffsetOf("Rain") - 1);
    const Paragraphs all = Dump();
    EXPECT_EQ(Paragraphs(all.begin() + 3, all.end()),
              (Paragraphs{{"Dialogue", "Well. "}, {"Dialogue", "No."}, {"Action", "Rain."}}));
    EXPECT_EQ(RunAt(OffsetOf("No.\rRain")).GetBookmark(), "Here");
}

TEST_F(ScriptEditingTest, PlainParagraphsBecomeAction) {
    PWEngineScrapText scrap;
    scrap.SetText(std::make_shared<PWStyledText>());
    scrap.GetText()->SetText("way\rDark.", PWRangeSpec(0));
    Paste(scrap, RangeOf("Hall").end);
    const std::string pasted = DescribeState(Text());
    Paragraphs expected = kScene;
    expected.front().second += "way";
    expected.insert(expected.begin() + 1, {"Action", "Dark."});
    Load(expected);
    EXPECT_EQ(pasted, DescribeState(Text()));
}

TEST_F(ScriptEditingTest, RejectingLeavesUntrackedTextAndEveryVerdictUndoes) {
    const std::string start = DescribeState(Text());
    Text().SetTrackChanges(true, true);
    Select(RangeOf("meet"));
    Type("part");
    const std::string tracked = DescribeState(Text());

    Text().RejectTrackedChange(Between("They", "part."));
    EXPECT_EQ(DescribeState(Text()), start);
    History().Undo();
    EXPECT_EQ(DescribeState(Text()), tracked);
    Text().AcceptTrackedChange(Between("They", "part."));
    EXPECT_EQ(Dump()[1].second, "They part.");
    EXPECT_FALSE(Text().HasTrackedChanges());
    History().Undo();

    Text().SetTrackChanges(false, false);
    EXPECT_EQ(DescribeState(Text()), start);
    History().Undo();
    EXPECT_TRUE(Text().IsTrackingChanges());
    EXPECT_EQ(DescribeState(Text()), tracked);
}

TEST_F(ScriptEditingTest, ARejectedDeletionInRevisionModeLeavesTheWordsUnrevised) {
    Text().GetRevisionMgr().SetRevisionMode(true);
    const std::string start = DescribeState(Text());
    Text().SetTrackChanges(true, true);
    Select(RangeOf("meet"));
    Type("\b");
    ASSERT_TRUE(Text().HasTrackedChanges());

    Text().RejectTrackedChange(RangeOf(" meet"));
    EXPECT_EQ(DescribeState(Text()), start);
}

TEST_F(ScriptEditingTest, RevisionModeMarksWhatIsTypedAndWhereTextWent) {
    Text().GetRevisionMgr().SetRevisionMode(true);
    const int revision = Text().GetRevisionMgr().GetActiveRevision().GetId();
    PutCaret(OffsetOf(" meet"));
    Type(" all");
    EXPECT_EQ(Text().GetRevisionMarkOfRange(RangeOf(" all")), revision);
    EXPECT_TRUE(Text().GetDeletionMgr()->GetRuns().empty());
    PutCaretAtEnd();
    Type("\b");
    EXPECT_EQ(Text().GetDeletionMgr()->GetRuns(), (std::vector{PWDeletionRun(Text().GetLength(), revision)}));

    Text().GetRevisionMgr().SetRevisionMode(false);
    PutCaret(RangeOf(" all").end);
    Type("!");
    EXPECT_EQ(Text().GetRevisionMarkOfRange(RangeOf("!")), 0);
}

TEST_F(ScriptEditingTest, ParagraphsAndMacrosLoseAnElementThatIsRemoved) {
    Text().GetData().macros.emplace_back().SetElement("Scene Heading");
    Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Anna")));
    PWElementList elements = Script().GetElementList();
    elements.remove_if([](const PWElement& element) { return element.GetName() == "Scene Heading"; });
    elements.FindElementByName("Dialogue")->GetFontSpec().SetStyle(PWStyleBits::Italic);
    Text().ReplaceElementDefinitions(elements, true);

    EXPECT_EQ(Dump().front(), Paragraph("Action", "Int. Hall"));
    EXPECT_EQ(Text().GetData().macros.front().GetElement(), "");
    ASSERT_FALSE(Text().ExpandDualDialogue(Text().GetLength() - 2).IsNull());
    EXPECT_TRUE(Text().GetFontDesc(RangeOf("first")).HasStyle(PWStyleBits::Italic));
}

TEST_F(ScriptEditingTest, DialogueWithAlternatesKeepsItsElementUntilTheElementIsRemoved) {
    PWElement& lines = *Script().AddElementCopy(Element("Dialogue"), "Lines");
    lines.SetPaginateAs("Dialogue");
    Text().ApplyElement(lines, RangeOf("No."));
    const int alternate = Text().GetAltManager().Add(std::make_shared<PWStyledText>());
    RunAt(OffsetOf("No.")).AddAltId(alternate);
    EXPECT_FALSE(Text().ApplyElement(Element("Action"), RangeOf("No.")));
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);

    // Removed, the element leaves an Action paragraph with the alternates, which dialogue may have again.
    PWElementList elements = Script().GetElementList();
    elements.remove_if([](const PWElement& element) { return element.GetName() == "Lines"; });
    Text().ReplaceElementDefinitions(elements, true);
    EXPECT_EQ(Dump().back(), Paragraph("Action", "No."));
    EXPECT_TRUE(Text().ApplyElement(Element("Dialogue"), RangeOf("No.")));
    EXPECT_EQ(Dump().back(), Paragraph("Dialogue", "No."));
    EXPECT_TRUE(RunAt(OffsetOf("No.")).HasAlts());
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);
}

TEST_F(ScriptEditingTest, HidingTheOutlineTakesAwayOnlyTheRoomOfWhatCanHide) {
    Script().GetElementList().FindElementByName("Action")->GetParagraphSpec().SetCanHide(true);
    const auto cueTop = [&] { return Text().GetOffsetRect(OffsetOf("Anna")).y; };
    Text().SetShowHiddenText(true);
    const int shown = cueTop();
    Text().SetShowHiddenText(false);
    EXPECT_EQ(cueTop(), shown - 24);
    Text().SetShowHiddenText(true);
    EXPECT_EQ(cueTop(), shown);
}

TEST_F(ScriptEditingTest, AnOutlineItemPastTheTimelineHidesTheRestOfTheScriptWithTheOutline) {
    Load({{"Outline 1", "Early"},
          {"Action", "Rain."},
          {"Outline 1", "Late"},
          {"Action", "Snow."},
          {"Outline 1", "Last"}});
    const auto link = [&](std::string_view title, double pageGoal) {
        auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
        beat->FindValue(attributes::kPageGoal)->Set(pageGoal);
        Script().GetListMgr().GetItemList(kListItemTypeBeat)->Insert(beat);
        RunAt(OffsetOf(title)).AddLink(beat->GetUUID());
        return beat;
    };
    link("Early", 2);
    const auto late = link("Late", kNoPageGoal);
    const auto hidden = [&] {
        std::string words;
        for (const char* word : {"Early", "Rain.", "Late", "Snow.", "Last"}) {
            for (PWStyleWalker run(Text(), RangeOf(word)); run.Current();) {
                if (run.GetStyleBits() & PWStyleBits::HiddenText)
                    words += std::string(word) + " ";
            }
        }
        return words;
    };

    Text().SetShowHiddenText(false);
    EXPECT_EQ(hidden(), "Early Late Snow. Last ") << "the action after the item goes too";
    EXPECT_FALSE(Text().ShowsHiddenText());

    late->FindValue(attributes::kPageGoal)->Set(3.0);
    Text().SetShowHiddenText(false);
    EXPECT_EQ(hidden(), "Early Late Last ") << "placed on the timeline, it hides only the outline";
}

TEST_F(ScriptEditingTest, VisitsReachSectionsAndColumns) {
    Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Anna")));
    std::string seen;
    Text().VisitElementsWithDualDialogue(
        PWDocumentRangeSpec(),
        [&](const std::vector<PWRange>& chain, PWStyledText* text, ElementType, const PWElement&) {
            seen += std::to_string(chain.size()) + text->GetText(chain.back());
            return PWVisitorStatus::Continue;
        },
        true);
    EXPECT_EQ(seen, "1Int. Hall1They meet.1[]2Anna2You first.2Ben2No.");

    Load({{"Action", "A"}, {"Scene Heading", "B"}, {"Action", "C"}, {"Scene Heading", "D"}});
    std::vector<PWRange> sections;
    Text().VisitOutlineSections(Element("Scene Heading"), PWDocumentRangeSpec(),
                                [&](const PWRange& range, ElementType, const PWElement&) {
                                    sections.push_back(range);
                                    return PWVisitorStatus::Continue;
                                });
    EXPECT_EQ(sections, (std::vector<PWRange>{{2, 6}, {6, 7}}));
}

TEST_F(ScriptEditingTest, AWalkOfTheParagraphsOfSomeElementsNumbersThemAsAWalkOfEveryParagraphDoes) {
    struct Case {
        const char* what;
        Paragraphs paragraphs;
        std::string_view element;
        /// Text put at the end after loading, such as a final break that leaves an empty paragraph.
        std::string_view tail;
    };
    const std::vector<Case> cases = {
        {"neighbours of one element share a run",
         {{"Action", "A"}, {"Action", "B"}, {"Dialogue", "C"}, {"Action", "D"}, {"Action", "E"}, {"Action", "F"}},
         "Action",
         ""},
        {"the ones wanted lie after runs of several others",
         {{"Action", "A"},
          {"Action", "B"},
          {"Action", "C"},
          {"Dialogue", "D"},
          {"Action", "E"},
          {"Action", "F"},
          {"Dialogue", "G"},
          {"Dialogue", "H"}},
         "Dialogue",
         ""},
        {"none is wanted", kScene, "Transition", ""},
        {"an empty paragraph after a final break", {{"Action", "A"}, {"Dialogue", "B"}}, "Dialogue", "\r"},
        {"empty paragraphs", {{"Action", ""}, {"Dialogue", ""}, {"Dialogue", ""}, {"Action", ""}}, "Dialogue", ""},
        {"an empty text", {{"Action", ""}}, "Action", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.paragraphs);
        if (!c.tail.empty())
            Text().ReplaceText(std::string(c.tail), PWRangeSpec(Text().GetLength()));
        const auto wanted = [&](const PWElement& element) { return element.GetName() == c.element; };
        std::vector<std::pair<PWRange, int>> expected;
        int number = 0;
        Text().VisitParagraphs(WalkDirection::Forward, PWDocumentRangeSpec(),
                               [&](const PWRange& range, ElementType, const PWElement& element) {
                                   if (wanted(element))
                                       expected.emplace_back(range, number);
                                   ++number;
                                   return PWVisitorStatus::Continue;
                               });
        std::vector<std::pair<PWRange, int>> walked;
        Text().VisitParagraphsOfElements(wanted,
                                         [&](const PWRange& range, int index) { walked.emplace_back(range, index); });
        EXPECT_EQ(walked, expected);
        for (std::size_t index = 0; index < std::min(walked.size(), expected.size()); ++index)
            EXPECT_EQ(walked[index].first.flag, expected[index].first.flag) << index;
    }
    // In a long text, the paragraphs span many blocks of characters.
    Load(GenerateScreenplay(40));
    std::vector<int> expected;
    int number = 0;
    Text().VisitParagraphs(WalkDirection::Forward, PWDocumentRangeSpec(),
                           [&](const PWRange&, ElementType type, const PWElement&) {
                               if (type == ElementType::Transition)
                                   expected.push_back(number);
                               ++number;
                               return PWVisitorStatus::Continue;
                           });
    ASSERT_GT(expected.size(), 3U);
    std::vector<int> walked;
    Text().VisitParagraphsOfElements(
        [](const PWElement& element) { return element.GetElementClass() == ElementType::Transition; },
        [&](const PWRange&, int index) { walked.push_back(index); });
    EXPECT_EQ(walked, expected);
}

TEST_F(ScriptEditingTest, AStreamedTextComesBackWithItsData) {
    RunAt(0).SetNumber("4A");
    Text().GetData().locations.emplace_back("HALL");
    Text().InsertDualDialogue(PWRangeSpec(OffsetOf("Anna")));
    const std::string state = DescribeState(Text());
    PWMemObject memory;
    PWOStream{memory}.WriteObject(Text());

    Load({{"Action", ""}});
    PWIStream{memory}.ReadObject(Text());
    EXPECT_EQ(DescribeState(Text()), state);
    EXPECT_EQ(Text().GetData().locations.back().GetName(), "HALL");
    EXPECT_EQ(Script().GetSceneCount(), 1);
}

TEST_F(ScriptEditingTest, TheFinderGoesFromValueToValueAndWritesThemBack) {
    RunAt(OffsetOf("They")).SetBookmark("first");
    RunAt(OffsetOf("Ben")).SetBookmark("second");
    PWParDataFinder finder;
    finder.Collect(ParDataKind::Bookmark, &Text());
    for (const char* words : {"They", "Ben", "They"}) {
        finder.FindNext(WalkDirection::Forward, Text());
        EXPECT_EQ(Text().GetSelectionOffsets().start, OffsetOf(words));
    }
    finder.FindByName("SECOND", Text());
    finder.FindNext(WalkDirection::Backward, Text());
    EXPECT_EQ(Text().GetSelectionOffsets().start, OffsetOf("They"));

    finder.GetItems().pop_back();
    finder.Apply(Text());
    EXPECT_EQ(RunAt(OffsetOf("They")).GetBookmark(), "first");
    EXPECT_EQ(RunAt(OffsetOf("Ben")).GetBookmark(), "");
}

} // namespace
