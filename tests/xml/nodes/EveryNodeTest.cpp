#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "script/cast/PWCastList.h"
#include "script/cast/PWFilterSets.h"
#include "script/cast/PWTraitManager.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/script/support/StandInBoard.h"
#include "tests/xml/support/DecimalComma.h"
#include "tests/xml/support/EveryNodeDocument.h"
#include "tests/xml/support/NodeTest.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWEmbeddedImage.h"

namespace {

constexpr int kHeading = 8;
constexpr int kBlock = 61;
constexpr int kLastSpeech = 69;
constexpr int kOmitted = 75;

/// Whatever the hand-written document holds, it holds again when it has been saved and opened.
class EveryNodeTest : public NodeTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        document = OpenScript(kEveryNodeDocument);
        if (GetParam())
            Reopen();
        // Nothing of it is left out.
        EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{});
    }
    StandInBoard& Board(PWScript::BoardSlot slot) {
        return static_cast<StandInBoard&>(*Script().GetDisplayBoardAt(slot, 0));
    }

    PWScopedInstance<PWScriptBoardFactory> boards{std::make_unique<StandInBoardFactory>()};
};

INSTANTIATE_TEST_SUITE_P(, EveryNodeTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Resaved" : "AsWritten"; });

TEST_P(EveryNodeTest, HasItsParagraphs) {
    const Paragraphs expected{{"Outline 1", "Act one"},
                              {"Scene Heading", "Int. Kitchen - Day"},
                              {"Action", "Anna opens the umbrella slowly.[]"},
                              {"General", "[]"},
                              {"Character", "Anna"},
                              {"Dialogue", "Fine."},
                              {"Scene Heading", "OMITTED[]"},
                              {"Scene Heading", "Ext. Yard - Night"},
                              {"Lyric", "Café 😀"},
                              {"Character", "Ben"},
                              {"Parenthetical", "(low)"},
                              {"Dialogue", "Run."},
                              {"Transition", "Cut to:"},
                              {"Shot", "Close on the gate"},
                              {"Sequence", "The chase"},
                              {"Outline 2", "Turn"},
                              {"Outline 3", "Beat"},
                              {"Summary", "They flee."},
                              {"Note", "Shorter?"},
                              {"End of Act", "End of act one"},
                              {"New Act", "Act two"},
                              {"Cast List", "ANNA, BEN"}};
    EXPECT_EQ(Dump(), expected);
    EXPECT_FALSE(document->IsModified());

    document->SetTrackingState(TrackingState::Off);
    Script().GetScene(1).Restore();
    EXPECT_EQ(Dump()[7], Paragraph("Action", "Dust & [] webs."));
    EXPECT_EQ(Dump().size(), expected.size() + 1);
    EXPECT_EQ(Text().GetParagraphDesc(PWRangeSpec(kOmitted)).GetRightIndent(),
              Text().GetElement(kOmitted).GetParagraphSpec().GetRightIndent());
}

TEST_P(EveryNodeTest, HasItsPagesAndWindow) {
    EXPECT_EQ(Text().GetTopMargin(), 80);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(27, 31));
    EXPECT_EQ(Text().CountPages(), 3) << "the new act starts a page";
    EXPECT_EQ(Text().GetMoreContinued()->GetOutputText(ContinuedMark::DialogueTop, false), "(SUITE)");
    EXPECT_EQ(WordsOf(*document->GetTitlePage()), "THE UMBRELLA");
    EXPECT_EQ(Data().macros.size(), 1);
    EXPECT_NE(Saved().find(R"(<Studio Name="North &amp; South">kept <b>as</b> it is</Studio>)"), std::string::npos);

    using State = PWSplitViewState;
    EXPECT_EQ(document->GetSplitViewState(),
              (State{400, State::Split::Vertical, {State::PaneType::Script, 0}, {State::PaneType::IndexCard, 1}, 2}));
    EXPECT_EQ(Data().indexCards.cardsAcross, 3);
    EXPECT_EQ(Data().indexCards.font.GetSize(), 9);
    EXPECT_FALSE(Data().showsSummary);
    EXPECT_TRUE(Data().showsAction);
    EXPECT_TRUE(Text().GetShowStructureLines());

    const std::vector<PWDocumentRef>& refs = document->GetDocumentRefs();
    ASSERT_EQ(refs.size(), 2);
    EXPECT_EQ(refs[0], (PWDocumentRef{PWUUID("d0c00000-0000-4000-8000-000000000001"), 10'000'000, "depot-3", ""}));
    EXPECT_EQ(refs[1].cloudDocumentID, "cloud-7");
}

TEST_P(EveryNodeTest, HasItsSceneProperties) {
    const PWScene scene(&Text(), kHeading);
    EXPECT_EQ(scene.GetSceneNumber(), "1A");
    EXPECT_EQ(scene.GetTitle(), "Rain");
    EXPECT_EQ(scene.GetAttributedTitle().GetAttr().at(0).second.GetStyle(), PWStyleBits::Bold);
    EXPECT_EQ(scene.GetColor().GetColor(), palette::kBlue);
    EXPECT_EQ(scene.GetStoredSummary(), "She leaves.");
    EXPECT_EQ(scene.GetSubordinateTo(), PWSubordinateTo(kSubordinatePageGoal, 2.718, 3));
    EXPECT_EQ(scene.GetCastMemberAttributedName("ANNA"), "Resolves");
    EXPECT_EQ(scene.GetCastMemberAttributedName("CAT"), "Watches");
    EXPECT_EQ(scene.GetCastList().size(), 3);
    EXPECT_EQ(scene.GetNonSpeakingCast().size(), 1);

    const PWSceneNumberMgr& numbers = Text().GetSceneNumberMgr();
    EXPECT_EQ(numbers.GetNumberingScheme(), SceneNumberScheme::LettersBefore);
    EXPECT_FALSE(numbers.GetShowOnLeft());
    EXPECT_TRUE(numbers.GetShowOnRight());
    EXPECT_EQ(numbers.GetLeftLocation(), 57);
    EXPECT_EQ(numbers.GetRightLocation(), PWSceneNumberMgr::kDefaultRightLocation);
    EXPECT_EQ(numbers.GetFontSpec().GetStyle(), PWStyleBits::Bold);
}

TEST_P(EveryNodeTest, HasItsRevisionsAndTrackedChanges) {
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    ASSERT_EQ(revisions.GetRevisionIds(), (std::vector{1, 2}));
    EXPECT_EQ(revisions.FindRevision(1)->GetPageColor(), PWColor(65021, 52428, 54484));
    const PWRevisionObject& active = revisions.GetActiveRevision();
    EXPECT_EQ(active.GetName(), "Polish");
    EXPECT_EQ(active.GetRevisionString(), "+");
    EXPECT_EQ(active.GetColor(), palette::kPureBlue);
    EXPECT_TRUE(active.IsFullDraft() && revisions.IsRevisionMode() && revisions.GetShowPageColor());
    EXPECT_EQ(revisions.GetRevisionPosition(), 468);
    EXPECT_EQ(revisions.GetRevisionsShown(), PWRevisionsShown::All);
    EXPECT_EQ(Script().GetDeletionMgr().GetRuns(), std::vector{PWDeletionRun(31, 2)});

    EXPECT_TRUE(document->IsTracking());
    const int writer = Text().GetFontDesc(PWRangeSpec(50, 57)).GetTrackedAdditionNumber();
    EXPECT_EQ(document->GetWriterManager().GetWriter(writer).GetName(), "Jo");
    const int struck = static_cast<int>(Text().GetWideText(PWDocumentRangeSpec()).find(u"Run.")) + 3;
    const PWFontDesc deletion = Text().GetFontDesc(PWRangeSpec(struck, struck + 1));
    EXPECT_EQ(deletion.GetTrackedDeletionNumber(), writer);
    EXPECT_EQ(deletion.GetTrackedDeletionTimestamp(), 1700000100);
    const PWFontDesc mark = Text().GetFontDesc(PWRangeSpec(struck + 1, struck + 2));
    EXPECT_EQ(mark.GetTrackedAdditionNumber(), writer) << "the mark before the transition was typed by Jo";
    EXPECT_EQ(mark.GetTrackedAdditionTimestamp(), 1700000200);
}

TEST_P(EveryNodeTest, DualDialogueUnfoldsWithAllThatBelongsToIt) {
    const PWEmbeddedDualDialogue block(&Text(), Text().GetEmbedRefAt(kBlock));
    EXPECT_EQ(WordsOf(*block.GetLeftText()), "Anna\rHello zorb.");
    EXPECT_TRUE(block.GetLeftText()->GetSpellCheckData().ignoredRanges.Contains({11, 15}));
    EXPECT_GT(block.GetSize().y, 0);

    ASSERT_EQ(Text().ExpandDualDialogue(kBlock).GetLength(), 29);
    const Paragraphs all = Dump();
    EXPECT_EQ(Paragraphs(all.begin() + 3, all.begin() + 7),
              (Paragraphs{
                  {"Character", "Anna"}, {"Dialogue", "Hello zorb."}, {"Character", "Ben"}, {"Dialogue", "Goodbye."}}));
    const int right = kBlock + 17;
    EXPECT_EQ(Text().GetParagraphDesc(PWRangeSpec(right)).GetRightIndent(),
              Text().GetElement(right).GetParagraphSpec().GetRightIndent());
    EXPECT_EQ(RunAt(right).GetBookmark(), "Ben speaks");
    EXPECT_EQ(WordsOf(*Text().GetAltManager().Get(RunAt(right + 4).GetAltIds().at(0))), "Farewell.");
    EXPECT_EQ(Text().GetFontDesc(PWRangeSpec(right + 4, right + 12)).GetStyle(), PWStyleBits::Underline);
    EXPECT_EQ(Script().GetDeletionMgr().GetRuns().back(), PWDeletionRun(right + 5, 2));
    EXPECT_EQ(Text().GetScriptNoteRunsMgr()->GetRun(11)->GetRange(), PWRange(right, right + 3));
}

TEST_P(EveryNodeTest, HasItsNotesAndTags) {
    const PWScriptNoteMgr& notes = *Text().GetScriptNoteMgr();
    ASSERT_EQ(notes.GetNoteCount(), 2);
    const PWScriptNote& note = *notes.GetNote(10);
    EXPECT_EQ(WordsOf(*note.GetText()), "It's red.");
    EXPECT_EQ(note.GetName() + note.GetType() + note.GetWriter().GetName(), "PropArtJo");
    EXPECT_EQ(PWStringUtils::GetStringFromDateTime(note.GetModificationDate()), "2024-03-06T08:00:00");
    EXPECT_EQ(Text().GetScriptNoteRunsMgr()->GetRun(10)->GetRange(), PWRange(42, 50));
    const auto replies = notes.GetReplies(notes.GetNote(11)->GetRefId());
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(WordsOf(*replies[0]->GetText()), "Agreed.");

    const PWTagManager& tags = Script().AccessTagManager();
    const std::vector<PWUUID> tagged = tags.GetElementInstances(Script().GetTagOfExactRange(PWRangeSpec(42, 50)));
    ASSERT_EQ(tagged.size(), 1);
    const PWTagDefinition& tag = *tags.FindDefinition(tagged[0]);
    EXPECT_EQ(tag.Label(), "Umbrella");
    ASSERT_TRUE(tag.HasLinks());
    EXPECT_EQ(tags.FindDefinition(*tag.GetLinks().begin())->Label(), "Rain");
    EXPECT_EQ(tags.FindCategory(tag.CategoryId())->AccessFontDesc().GetTextColor(), palette::kPureRed);
    EXPECT_EQ(tags.FindCategory(tag.CategoryId())->GetSortOrder(), 5);
}

TEST_P(EveryNodeTest, HasItsListsAndCast) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Data().GetNames(TypewiseKind::Characters), (Names{"ANNA", "BEN"}));
    EXPECT_EQ(Data().GetNames(TypewiseKind::Transitions), Names{});
    EXPECT_EQ(Data().timeOfDaySeparator, " - ");
    EXPECT_EQ(Text().GetSpellCheckData().ignoreAllWords, (std::set<std::string>{"Penwick", "zorb"}));
    EXPECT_TRUE(Text().GetSpellCheckData().ignoredRanges.Contains({42, 50}));

    ASSERT_EQ(Data().actors.size(), 2);
    EXPECT_EQ(Data().actors[0],
              PWActor("Man 1", {"Other", "Low voice", PWVoiceSpec::Speed::VeryFast, PWVoiceSpec::Pitch::Low}));
    EXPECT_EQ(Data().voicePrefs.GetNarratorCharacter().GetActor(), "Man 1");
    EXPECT_EQ(Data().voicePrefs.GetNarratorElements(), std::set<std::string>{"ACTION"});
    EXPECT_EQ(Data().characters[0].GetActor(), "WOMAN 1");
    EXPECT_EQ(Data().characters[0].GetCurrentVoice(), "Alto");
    EXPECT_EQ(Data().characters[1].GetActor(), "");
    EXPECT_EQ(Script().GetCastListSetting(), CastListSortOrder::Custom);
    EXPECT_EQ(Script().GetCastListOrder(), (Names{"BEN", "ANNA"}));
    EXPECT_EQ(Data().highlights.GetHighlight("ANNA"), (PWCharacterHighlight{"Anna", true, {0xFFFF, 0xFFFF, 0}}));
}

TEST_P(EveryNodeTest, HasItsBeatsAlternatesAndImage) {
    const PWListMgr& lists = Script().GetListMgr();
    EXPECT_EQ(lists.GetItemList(kListItemTypeBeat)->GetOrder().size(), 2);
    const auto beat = lists.FindListItemAnyType(RunAt(0).GetLinks().at(0));
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->FindValue(attributes::kTitle)->Get(), "Storm");
    EXPECT_EQ(beat->FindValue(attributes::kContent)->GetAsString(), "It breaks.");
    EXPECT_EQ(beat->FindValue(attributes::kPageGoal)->Get(), 2.5);
    EXPECT_EQ(beat->FindValue(attributes::kGoalLength)->Get(), 0.5);
    EXPECT_EQ(beat->FindValue(attributes::kLevel)->Get(),
              Script().GetElementList().GetOutline2Element()->GetOutlineLevel());
    EXPECT_EQ(beat->GetSubordinateTo().GetOrder(), 4);
    const auto link = lists.GetItemList(kListItemTypePeerLink)->GetAt(0);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->FindValue(attributes::kPeerLinks)->Get().front(), beat->GetUUID());
    EXPECT_EQ(link->FindValue(attributes::kFrontCap)->Get() + link->FindValue(attributes::kEndCap)->Get(), "NoneArrow");
    EXPECT_EQ(Script().GetTargetScriptLength(), 90);

    EXPECT_EQ(RunAt(kLastSpeech).GetAltIds(), (std::vector{3, 7}));
    EXPECT_EQ(RunAt(kLastSpeech).GetCurrentAltIndex(), 1);
    EXPECT_EQ(WordsOf(*Text().GetAltManager().Get(3)), "Good.");
    EXPECT_EQ(WordsOf(*Text().GetAltManager().Get(7)), "");

    const PWEmbeddedImage picture(Text().GetEmbedRefAt(58));
    EXPECT_EQ(picture.GetSize(), PWPoint(40, 30));
    EXPECT_EQ(PWEmbeddedDataStore::Get().Find(picture.GetID())->GetBytes(), (PWImage::Bytes{5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_NE(Saved().find(R"(Length="8" Path="dot.png">!!!!v~</Image>)"), std::string::npos);
}

TEST_P(EveryNodeTest, HasItsBoards) {
    using Rect = PWGenericRect<int>;
    const PWUUID storm("bea70000-0000-4000-8000-000000000001");
    const PWUUID link("bea70000-0000-4000-8000-000000000004");
    StandInBoard& map = Board(PWScript::BoardSlot::StoryMap);
    EXPECT_EQ(map.GetListID(), PWUUID("5a000000-0000-4000-8000-000000000001"));
    EXPECT_EQ(map.GetBounds(), Rect::FromSize(0, 0, 3000, 900));
    EXPECT_EQ(map.GetZoom(), 150);
    ASSERT_EQ(map.GetLanes().size(), 1U);
    EXPECT_EQ(map.GetLanes()[0].label, "Act One");
    EXPECT_EQ(map.GetItemLane(storm), PWUUID("1a000000-0000-4000-8000-000000000001"));

    StandInBoard& beats = Board(PWScript::BoardSlot::BeatBoard);
    EXPECT_EQ(beats.GetCachedActiveScrollPosition(), (PWGenericPoint<int>{0, 120}));
    EXPECT_EQ(beats.GetItemBounds(storm), Rect::FromSize(40, 60, 240, 100));
    EXPECT_EQ(beats.GetShownAttributes(storm), (std::vector<std::string>{"Title", "PageGoal"}));
    EXPECT_EQ(beats.GetItemBounds(link), Rect::FromSize(0, 0, 10, 10));
    const auto card = Script().GetListMgr().FindListItemAnyType(storm);
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->FindValue(attributes::kColor));
    EXPECT_EQ(card->FindValue(attributes::kColor)->Get(), PWColor(0xEBEB, 0x6262, 0x7B7B));
}

TEST_P(EveryNodeTest, HasItsNavigatorTablesTabsAndTraits) {
    std::vector<PWTableSettings> records;
    Script().VisitTableSettings([&](PWTableSettings& record) { records.push_back(record); });
    const auto find = [&](std::string_view type) {
        const auto found = std::ranges::find(records, type, &PWTableSettings::tableIdentifier);
        return found == records.end() ? nullptr : &*found;
    };
    ASSERT_EQ(records.size(), 3U);
    EXPECT_EQ(records[0].tableIdentifier, "NavDynTags") << "the tabs' order";
    const PWTableSettings* scenes = find("NavDynScenes");
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->sortColumn, "Page");
    EXPECT_FALSE(scenes->sortAscending);
    ASSERT_EQ(scenes->columns.size(), 2U);
    EXPECT_EQ(scenes->columns[1].width, 70);
    ASSERT_NE(find("NavDynTags"), nullptr);
    EXPECT_EQ(find("NavDynTags")->label, "Props only");
    EXPECT_TRUE(find("NavDynTags")->selected);
    EXPECT_FALSE(scenes->selected);
    ASSERT_NE(find("NavDynCharacters"), nullptr);
    EXPECT_EQ(find("NavDynCharacters")->columns.size(), 2U);

    EXPECT_EQ(Script().GetTraitManager().GetTraitValue("ANNA", "Role"), "Lead");
    const PWFilterSetManagerBase* sets = Script().GetFilterSetManager(kInclusivityFilterSets);
    ASSERT_NE(sets, nullptr);
    ASSERT_NE(sets->GetCurrent(), nullptr);
    EXPECT_EQ(sets->GetCurrent()->GetFilters().front().value, "Role");
}

TEST_P(EveryNodeTest, HasTheForeignDataOfItsHeader) {
    EXPECT_NE(Saved().find("<UserParagraphData>\n          <Cue Offset=\"1\">page</Cue>"), std::string::npos);
    EXPECT_EQ(Text().GetHeaderMgr().GetHeaderText().GetText(PWDocumentRangeSpec()), "[].");
}

TEST_P(EveryNodeTest, SavesTheSameTwice) {
    const std::string first = Saved();
    const DecimalComma comma;
    document = OpenScript(first);
    EXPECT_EQ(WithMarkupsNumbered(Saved()), WithMarkupsNumbered(first));
}

} // namespace
