// Find and Replace over the beats of the Beat Board: titles, then bodies, beat after beat.

#include "boards/beatboard/PWBeatBoardFindReplace.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWDisplayBoardFactory.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeValue.h"
#include "script/boards/BoardTokens.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "tests/boards/support/SendingDelegate.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace attributes;

namespace {

/// Searches the test's own board, as if its script were in front.
class TestFind : public PWBeatBoardFindReplace {
public:
    explicit TestFind(PWDisplayBoard* board) : mBoard(board) {}
    PWDisplayBoard* GetBoard() const override { return mBoard; }

private:
    PWDisplayBoard* mBoard;
};

class BeatBoardFind : public ScriptTest {
protected:
    BeatBoardFind() {
        Load({{"Action", ""}});
        board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(
            Script().GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0));
    }

    /// Beats are searched in the order of their ids, so the test numbers them that way.
    std::vector<std::shared_ptr<PWListItem>> AddBeats(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::vector<std::shared_ptr<PWListItem>> beats;
        for (std::size_t at = 0; at < texts.size(); ++at) {
            auto beat = PWListMgr::CreateListItem(kListItemTypeBeat);
            const PWGenericRect<int> rect =
                PWGenericRect<int>::FromSize(100 + 250 * static_cast<int>(at), 100, 200, 150);
            board->AddListItem(beat, &rect);
            beats.push_back(beat);
        }
        std::ranges::sort(beats, {}, [](const auto& beat) { return beat->GetUUID(); });
        for (std::size_t at = 0; at < texts.size(); ++at) {
            beats[at]->FindValue(kTitle)->Set(texts[at].first);
            Body(beats[at]).SetText(texts[at].second, PWDocumentRangeSpec());
        }
        board->ClearSelection();
        return beats;
    }

    static PWStyledText& Body(const std::shared_ptr<PWListItem>& beat) {
        return *beat->FindValue(kContent)->Get()->GetText();
    }
    PWItem& ItemOf(const std::shared_ptr<PWListItem>& beat) const { return *beat->GetItem(board->GetListID()); }
    /// "2 Title 4-7": the selected beat, its field and its selection.
    std::string Where(const std::vector<std::shared_ptr<PWListItem>>& beats) {
        const auto& selected = board->GetSelectedItems();
        if (selected.size() != 1)
            return fmt::format("{} selected", selected.size());
        const auto found =
            std::ranges::find_if(beats, [&](const auto& beat) { return beat->GetUUID() == selected.front(); });
        PWItem& item = ItemOf(*found);
        const int editor = item.GetEditControlId();
        const std::string field = editor < 0 ? "none"
                                  : editor == item.FindControlSpec(std::string(kTitle.GetName()))->controlId
                                      ? "Title"
                                      : "Content";
        const auto selection = item.GetEditSelection();
        return fmt::format("{} {} {}-{}", found - beats.begin(), field, selection.start, selection.end);
    }

    /// Every match from the first beat on, each beat's editor and selection cleared first.
    std::vector<std::string> AllMatches(PWBeatBoardFindReplace& find,
                                        const std::vector<std::shared_ptr<PWListItem>>& beats) {
        board->ClearSelection();
        for (const auto& beat : beats) {
            if (const auto item = beat->GetItem(board->GetListID())) {
                item->SetEditControlId(-1);
                item->ClearLastEdit();
                item->SetEditSelection({});
            }
        }
        std::vector<std::string> found;
        while (find.FindNext({.text = "storm"}, WalkDirection::Forward, true))
            found.push_back(Where(beats));
        return found;
    }

    /// Types into a beat's body as its card does, as one step of the script's history.
    void TypeInBody(const std::shared_ptr<PWListItem>& beat, const std::string& text) {
        PWStyledText& body = Body(beat);
        if (!body.GetUndoMgr())
            body.SetUndoMgr(board->GetUndoMgr());
        const PWUndoRecorder step(body, UndoKind::Typing);
        body.SetText(text, body.GetWholeRange(), true);
    }

    PWScopedInstance<PWScriptBoardFactory> factory{std::make_unique<PWDisplayBoardFactory>()};
    std::shared_ptr<PWBeatDisplayBoard> board;
};

TEST_F(BeatBoardFind, TitlesComeBeforeBodiesBeatByBeat) {
    const auto beats = AddBeats({{"Dawn", "The storm breaks."}, {"A storm", "Storm again, a storm."}});
    TestFind find(board.get());
    const FindQuery storm{.text = "storm"};
    std::vector<std::string> found;
    while (find.FindNext(storm, WalkDirection::Forward, true))
        found.push_back(Where(beats));
    EXPECT_THAT(found, testing::ElementsAre("0 Content 4-9", "1 Title 2-7", "1 Content 0-5", "1 Content 15-20"));
    EXPECT_TRUE(platform.dialogs->messages.empty());
}

// The search keeps which beats there are, and what stands for each, from one search to the next: every edit between
// two searches must show in the second.
TEST_F(BeatBoardFind, AfterEachEditTheSearchFindsTheNewTextAndNotTheOld) {
    auto beats = AddBeats({{"Dawn", "a storm"}, {"Noon", "calm"}, {"Dusk", "calm"}});
    TestFind find(board.get());
    ASSERT_THAT(AllMatches(find, beats), testing::ElementsAre("0 Content 2-7"));

    TypeInBody(beats[0], "calm");
    TypeInBody(beats[1], "storm");
    EXPECT_THAT(AllMatches(find, beats), testing::ElementsAre("1 Content 0-5"));
    History().Undo();
    History().Undo();
    EXPECT_THAT(AllMatches(find, beats), testing::ElementsAre("0 Content 2-7"));
    History().Redo();
    History().Redo();
    EXPECT_THAT(AllMatches(find, beats), testing::ElementsAre("1 Content 0-5"));

    // A title set, as a peer's change sets it, and a body that is a new text altogether.
    beats[2]->FindValue(kTitle)->Set("Storm");
    auto scrap = attributes::InitialValue<std::shared_ptr<PWSPScrapText>>();
    scrap->GetText()->SetText("storm, storm", PWDocumentRangeSpec());
    beats[0]->FindValue(kContent)->Set(scrap);
    EXPECT_THAT(AllMatches(find, beats),
                testing::ElementsAre("0 Content 0-5", "0 Content 7-12", "1 Content 0-5", "2 Title 0-5"));

    // A card exchanged for one without editors is stepped over; the one it stood for is searched once back.
    const auto card = beats[1]->GetItem(board->GetListID());
    beats[1]->SetItem(board->GetListID(), std::make_shared<PWItem>());
    EXPECT_THAT(AllMatches(find, beats), testing::ElementsAre("0 Content 0-5", "0 Content 7-12", "2 Title 0-5"));
    beats[1]->SetItem(board->GetListID(), card);

    // A beat deleted, and a new one.
    board->ClearSelection();
    board->SelectItem(beats[0]->GetUUID());
    board->RemoveSelectedItems();
    EXPECT_THAT(AllMatches(find, beats), testing::ElementsAre("1 Content 0-5", "2 Title 0-5"));
    auto added = PWListMgr::CreateListItem(kListItemTypeBeat);
    board->AddListItem(added);
    added->FindValue(kTitle)->Set("The storm");
    beats.push_back(added);
    const auto found = AllMatches(find, beats);
    EXPECT_THAT(found, testing::UnorderedElementsAre("1 Content 0-5", "2 Title 0-5", "3 Title 4-9"));
}

TEST_F(BeatBoardFind, ABeatWithoutABodyIsSteppedOver) {
    const auto beats = AddBeats({{"storm", ""}, {"storm", ""}, {"storm", ""}});
    beats[1]->FindValue(kContent)->Set(nullptr);
    TestFind find(board.get());
    std::vector<std::string> found;
    while (find.FindNext({.text = "storm"}, WalkDirection::Forward, true))
        found.push_back(Where(beats));
    EXPECT_THAT(found, testing::ElementsAre("0 Title 0-5", "2 Title 0-5"));
}

TEST_F(BeatBoardFind, ABeatWhoseCardHasNoEditorsIsSteppedOverAndLeftAsItWas) {
    const auto beats = AddBeats({{"storm", ""}, {"storm", "storm"}, {"storm", ""}});
    // A card that knows none of the fields, in editing, with a selection.
    const auto bare = std::make_shared<PWItem>();
    bare->SetEditControlId(3);
    bare->SetEditSelection({.start = 1, .end = 3});
    beats[1]->SetItem(board->GetListID(), bare);
    TestFind find(board.get());
    std::vector<std::string> found;
    while (find.FindNext({.text = "storm"}, WalkDirection::Forward, true))
        found.push_back(Where(beats));
    EXPECT_THAT(found, testing::ElementsAre("0 Title 0-5", "2 Title 0-5"));
    EXPECT_EQ(bare->GetEditControlId(), 3);
    EXPECT_EQ(bare->GetEditSelection(), (PWItem::EditSelection{.start = 1, .end = 3}));
}

TEST_F(BeatBoardFind, AFieldThatTheCardHidesIsSearchedWithoutAnEditor) {
    const auto beats = AddBeats({{"Dawn", "storm and storm"}, {"Storm", ""}});
    board->SetShownAttributes(beats[0]->GetUUID(), {std::string(kTitle.GetName())});
    TestFind find(board.get());
    std::vector<std::string> found;
    while (find.FindNext({.text = "storm"}, WalkDirection::Forward, true))
        found.push_back(Where(beats));
    EXPECT_THAT(found, testing::ElementsAre("0 none 0-5", "0 none 10-15", "1 Title 0-5"));
}

TEST_F(BeatBoardFind, UpwardsTheTitlesAreSearchedToo) {
    const auto beats = AddBeats({{"A storm", "calm"}, {"Dawn", "storm"}});
    TestFind find(board.get());
    board->SelectItem(beats[1]->GetUUID());
    std::vector<std::string> found;
    while (find.FindNext({.text = "storm"}, WalkDirection::Backward, true))
        found.push_back(Where(beats));
    EXPECT_THAT(found, testing::ElementsAre("1 Content 0-5", "0 Title 2-7"));
}

TEST_F(BeatBoardFind, TheEndOfTheBoardAsksOnce) {
    const auto beats = AddBeats({{"Storm", ""}, {"Calm", ""}});
    TestFind find(board.get());
    board->SelectItem(beats[1]->GetUUID());
    platform.dialogs->answers = {DialogResponse::No};
    EXPECT_FALSE(find.FindNext({.text = "storm"}));
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_EQ(platform.dialogs->messages[0].text, PWBeatBoardFindReplace::kReachedEnd);
    EXPECT_EQ(Where(beats), "1 none 2147483647-0");

    platform.dialogs->answers = {DialogResponse::Yes};
    EXPECT_TRUE(find.FindNext({.text = "storm"}));
    EXPECT_EQ(Where(beats), "0 Title 0-5");
    EXPECT_EQ(platform.dialogs->messages.size(), 2U);
}

TEST_F(BeatBoardFind, LeavingABeatAtTheEndOfItsBodyAsksNothing) {
    const auto beats = AddBeats({{"Calm", "A storm."}, {"Dawn", "Storm"}});
    TestFind find(board.get());
    board->SelectItem(beats[0]->GetUUID());
    EXPECT_TRUE(find.FindNext({.text = "storm"}));
    EXPECT_EQ(Where(beats), "0 Content 2-7");
    EXPECT_TRUE(find.FindNext({.text = "storm"}));
    EXPECT_EQ(Where(beats), "1 Content 0-5");
    EXPECT_TRUE(platform.dialogs->messages.empty());
}

TEST_F(BeatBoardFind, TitlesMatchWholeWordsAndCharactersAsBodiesDo) {
    const auto beats = AddBeats({{"bobcat", ""}, {"catalogue", ""}, {"Straße cat food", ""}});
    TestFind find(board.get());
    EXPECT_TRUE(find.FindNext({.text = "cat", .wholeWord = true}, WalkDirection::Forward, true));
    EXPECT_EQ(Where(beats), "2 Title 7-10");
    board->ClearSelection();
    EXPECT_TRUE(find.FindNext({.text = "STRASSE"}, WalkDirection::Forward, true) == false);
    EXPECT_TRUE(find.FindNext({.text = "straße"}, WalkDirection::Forward, true));
    EXPECT_EQ(Where(beats), "2 Title 0-6");
}

TEST_F(BeatBoardFind, ReplaceFindsFirstAndThenReplacesTheMatch) {
    const auto beats = AddBeats({{"Storm", "a STORM"}});
    TestFind find(board.get());
    board->SelectItem(beats[0]->GetUUID());
    // Nothing is selected yet: the first match is found, and replaced as typed in a title.
    ASSERT_TRUE(find.Replace({.text = "storm"}, "gale"));
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "gale");
    ASSERT_TRUE(find.Replace({.text = "storm"}, "gale"));
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "a GALE");
    EXPECT_FALSE(find.Replace({.text = "storm"}, "gale"));
    History().Undo();
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "a STORM");
    History().Undo();
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "Storm");
}

// With nothing selected, Replace finds its match unseen: it must be one that the writer's search would find.
TEST_F(BeatBoardFind, ReplaceFindsItsMatchAsTheQueryAsks) {
    const auto beats = AddBeats({{"Catalogue", "Cat food for the cat"}});
    TestFind find(board.get());
    board->SelectItem(beats[0]->GetUUID());
    ASSERT_TRUE(find.Replace({.text = "cat", .matchCase = true, .wholeWord = true}, "dog"));
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "Catalogue");
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "Cat food for the dog");
    EXPECT_FALSE(find.Replace({.text = "cat", .matchCase = true, .wholeWord = true}, "dog"));
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "Cat food for the dog");
}

TEST_F(BeatBoardFind, ReplaceLeavesASelectionThatIsNoMatch) {
    const auto beats = AddBeats({{"Storm sky", ""}});
    TestFind find(board.get());
    board->SelectItem(beats[0]->GetUUID());
    PWItem& item = ItemOf(beats[0]);
    item.SetEditControlId(item.FindControlSpec(std::string(kTitle.GetName()))->controlId);
    item.SetEditSelection({.start = 0, .end = 3});
    ASSERT_TRUE(find.Replace({.text = "sky"}, "sea"));
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "Storm sea");
}

TEST_F(BeatBoardFind, ReplaceAllChangesEveryBeatAndOneUndoRestoresThem) {
    const auto beats = AddBeats({{"Storm", "storm, storm"}, {"Calm", ""}, {"", "A storm"}});
    TestFind find(board.get());
    EXPECT_EQ(find.ReplaceAll({.text = "storm"}, "storm front"), 4);
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "storm front");
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "storm front, storm front");
    EXPECT_EQ(Body(beats[2]).GetText(PWDocumentRangeSpec()), "A storm front");
    History().Undo();
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "Storm");
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "storm, storm");
    EXPECT_EQ(Body(beats[2]).GetText(PWDocumentRangeSpec()), "A storm");
    History().Redo();
    EXPECT_EQ(beats[0]->FindValue(kTitle)->Get(), "storm front");
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "storm front, storm front");
}

/// What the board's views are told to show.
struct ShownMatches : PWDisplayBoardDelegate {
    void SetItemEditSelection(PWDisplayBoard& /*board*/, const PWUUID& id, int start, int end) override {
        shown.push_back(fmt::format("{} {}-{}", index(id), start, end));
    }
    void RevealItem(PWDisplayBoard& /*board*/, const PWUUID& id) override {
        shown.push_back(fmt::format("{} revealed", index(id)));
    }
    std::function<int(const PWUUID&)> index;
    std::vector<std::string> shown;
};

// The views show each match as it is found, so that the writer sees it without opening the card; a Replace All
// shows none of its matches.
TEST_F(BeatBoardFind, TheViewsShowEachMatchButNoneOfAReplaceAll) {
    const auto beats = AddBeats({{"Dawn", "The storm breaks."}, {"A storm", ""}, {"Storm", "a storm"}});
    board->SetShownAttributes(beats[2]->GetUUID(), {std::string(kTitle.GetName())});
    const auto views = std::make_shared<ShownMatches>();
    views->index = [&](const PWUUID& id) {
        return static_cast<int>(std::ranges::find(beats, id, &PWListItem::GetUUID) - beats.begin());
    };
    board->AddDelegate(views);
    TestFind find(board.get());
    while (find.FindNext({.text = "storm"}, WalkDirection::Forward, true)) {
    }
    // The last beat's body is hidden: it is brought into sight with no field open.
    EXPECT_THAT(views->shown, testing::ElementsAre("0 4-9", "1 2-7", "2 0-5", "2 revealed"));

    views->shown.clear();
    EXPECT_EQ(find.ReplaceAll({.text = "storm"}, "gale"), 4);
    EXPECT_THAT(views->shown, testing::IsEmpty());
}

// A board that only shows another writer's cards is searched without choosing its beats for the others: nothing is
// selected and no field opens, while the views still show each match. Replacing there would leave this copy unlike
// the other writer's, so Replace and Replace All change nothing.
TEST_F(BeatBoardFind, AReadOnlyBoardShowsItsMatchesWithoutSelectingAndTakesNoReplacement) {
    const auto beats = AddBeats({{"Dawn", "The storm breaks."}, {"A storm", "storm again"}});
    const auto views = std::make_shared<ShownMatches>();
    views->index = [&](const PWUUID& id) {
        return static_cast<int>(std::ranges::find(beats, id, &PWListItem::GetUUID) - beats.begin());
    };
    board->AddDelegate(views);
    board->SetEnabled(false);
    const int steps = History().GetUndoCount();
    TestFind find(board.get());
    std::vector<std::string> found;
    while (find.FindNext({.text = "storm"}, WalkDirection::Forward, true))
        found.push_back(fmt::format("{} selected, {} editing", board->GetSelectedItems().size(),
                                    ItemOf(beats[0]).IsEditing() || ItemOf(beats[1]).IsEditing()));
    EXPECT_THAT(views->shown, testing::ElementsAre("0 4-9", "1 2-7", "1 0-5"));
    EXPECT_THAT(found, testing::Each(std::string("0 selected, false editing")));

    find.StartFromBeginning();
    ASSERT_TRUE(find.FindNext({.text = "storm"}, WalkDirection::Forward, true));
    EXPECT_FALSE(find.Replace({.text = "storm"}, "gale"));
    EXPECT_EQ(find.ReplaceAll({.text = "storm"}, "gale"), 0);
    EXPECT_EQ(beats[1]->FindValue(kTitle)->Get(), "A storm");
    EXPECT_EQ(Body(beats[0]).GetText(PWDocumentRangeSpec()), "The storm breaks.");
    EXPECT_EQ(Body(beats[1]).GetText(PWDocumentRangeSpec()), "storm again");
    EXPECT_EQ(History().GetUndoCount(), steps);

    // With the board editable again, the search selects and replaces as before.
    board->SetEnabled(true);
    EXPECT_EQ(find.ReplaceAll({.text = "storm"}, "gale"), 3);
}

// In a session every replacement reaches the other writers, naming the field that it changed.
TEST_F(BeatBoardFind, AReplacementInASessionNamesItsField) {
    const auto beats = AddBeats({{"Storm", "a storm"}});
    SendingDelegate session;
    board->SetCommandDelegate(&session);
    TestFind find(board.get());
    EXPECT_EQ(find.ReplaceAll({.text = "storm"}, "gale"), 2);
    board->SetCommandDelegate(nullptr);

    PWMemObject title;
    PWOStream stream(title);
    stream << std::string(board_tokens::kSetListItemString) << board->GetListID() << beats[0]->GetUUID()
           << std::string(kTitle.GetName()) << std::string("gale");
    EXPECT_THAT(session.Sent(board_tokens::kSetListItemString), testing::ElementsAre(std::string(title.GetBytes())));
    const std::vector<std::string> bodies = session.Sent(board_tokens::kSetListItemScrap);
    ASSERT_EQ(bodies.size(), 1U);
    PWMemObject body;
    PWOStream start(body);
    start << std::string(board_tokens::kSetListItemScrap) << board->GetListID() << beats[0]->GetUUID()
          << std::string(kContent.GetName());
    EXPECT_TRUE(bodies.front().starts_with(std::string(body.GetBytes())));
}

} // namespace
