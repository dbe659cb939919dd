#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWScriptNoteMessages.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "platform/prefs/PWPreference.h"
#include "script/notes/PWScriptNoteEmbeddedRef.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWOmittedSceneWindowInterface.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "tables/keys/UndoStrings.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/script/support/AnnotatedScriptTest.h"

#include <fmt/format.h>

#include <set>

namespace {

using ScriptNotesTest = AnnotatedScriptTest;

constexpr PWDateTime kLongAgo = std::chrono::sys_days(std::chrono::year(2001) / 2 / 3);

std::string BodyOf(const PWScriptNote& note) {
    return note.GetText()->GetText(PWDocumentRangeSpec());
}

TEST(ScriptNoteRunTest, FollowsEdits) {
    const struct {
        PWRange run;
        int position, delta;
        PWRange expected;
    } cases[] = {
        {{5, 9}, 5, 2, {7, 11}}, {{5, 9}, 6, 2, {5, 11}}, {{5, 9}, 9, 2, {5, 9}},  {{5, 5}, 5, 2, {5, 5}},
        {{5, 5}, 4, 2, {7, 7}},  {{5, 9}, 9, -2, {5, 9}}, {{5, 9}, 3, -2, {3, 7}}, {{5, 9}, 4, -6, {4, 4}},
        {{5, 9}, 4, -2, {4, 7}}, {{5, 9}, 6, -2, {5, 7}}, {{5, 9}, 7, -5, {5, 7}},
    };
    for (const auto& [range, position, delta, expected] : cases) {
        PWScriptNoteRun run(range, 1, {});
        run.AdjustForEdit(position, delta);
        EXPECT_EQ(run.GetRange(), expected) << position << ", " << delta;
    }
}

TEST(ScriptNoteRunTest, FrozenAndUnplacedRunsStay) {
    PWScriptNoteRunsMgr runs(nullptr);
    runs.SetRanges({{1, kUnplacedRange}, {2, {4, 6}}, {3, {8, 9}}, {4, {9, 9}}});
    runs.FreezeRange({4, 8});
    runs.AdjustRuns(0, 10);
    EXPECT_EQ(runs.GetRanges(),
              (PWScriptNoteRunsMgr::Ranges{{1, kUnplacedRange}, {2, {4, 6}}, {3, {8, 9}}, {4, {19, 19}}}));
}

TEST_F(ScriptNotesTest, AreNumberedAndVisitedInTheOrderOfTheText) {
    Script().GetScene(1).SetSceneNumber("7");
    const auto last = NoteOn("dog");
    const auto first = NoteOn("umbrella");
    const auto twin = NoteOn("umbrella");
    twin->SetCreationDate(first->GetCreationDate());

    EXPECT_EQ(NotedWords(), (Strings{"umbrella", "umbrella", "dog"})) << "notes of one range and second both count";
    EXPECT_EQ(Notes().GetNoteIdByNumber(2), twin->GetId());
    EXPECT_EQ(last->GetSceneLabel(), "7");
    EXPECT_EQ(last->GetPageLabel(), "1");
    EXPECT_EQ(Notes().GetNextNoteId(*last), first->GetId());
    EXPECT_EQ(Notes().GetPreviousNoteId(*first), last->GetId());

    PutCaret(OffsetOf("A dog"));
    Type(std::string(40, '\n'));
    Text().SetText(std::string(4000, 'x'), PWRangeSpec(OffsetOf("Ann")));
    Idle();
    EXPECT_NE(last->GetPageLabel(), "1");
    EXPECT_FALSE(Notes().WantsIdleTime());
}

TEST_F(ScriptNotesTest, StoredIdsAreKeptUnlessTheyClash) {
    const int stored = PWScriptNoteMgr::NextNoteId() + 5;
    const auto file = [&] { return Notes().AddNote(Notes().CreateNote(stored), {.range = {0, 0}, .reserveId = true}); };
    EXPECT_EQ(file(), stored);
    EXPECT_EQ(file(), stored + 1);
    EXPECT_EQ(Notes().GetNoteCount(), 2);
}

TEST_F(ScriptNotesTest, TheIdCounterStepsPastReservedAndCopiedIds) {
    const int handedOut = PWScriptNoteMgr::NextNoteId();
    Notes().AddNote(Notes().CreateNote(handedOut), {.range = {0, 0}, .reserveId = true});
    EXPECT_EQ(PWScriptNoteMgr::NextNoteId(), handedOut + 2);

    const int copied = Notes().AddCopiedNote(*Notes().GetNote(handedOut), {0, 0}, true);
    EXPECT_EQ(copied, handedOut + 4);
    EXPECT_EQ(PWScriptNoteMgr::NextNoteId(), handedOut + 5);
}

TEST_F(ScriptNotesTest, InsertingAndDeletingUndoAndRedo) {
    const auto note = NoteOn("dog");
    Notes().DeleteNote(note->GetId());
    EXPECT_EQ(NotedWords(), Strings{});
    for (int round = 0; round < 2; ++round) {
        History().Undo();
        EXPECT_EQ(NotedWords(), Strings{"dog"});
        EXPECT_EQ(Notes().GetNote(note->GetId()), note);
        History().Undo();
        EXPECT_EQ(NotedWords(), Strings{});
        History().Redo();
        EXPECT_EQ(NotedWords(), Strings{"dog"});
        History().Redo();
        EXPECT_EQ(Notes().GetNoteCount(), 0);
    }
}

TEST_F(ScriptNotesTest, ADeletedNotesRunGoesOnlyFromTheTextThatNoLongerHoldsIt) {
    const auto kept = NoteOn("dog");
    constexpr int kErased = 9999;
    Runs().SetRun({0, 3}, kErased);

    // Another document erased its notes of these ids: this text still holds one of them.
    pw::Notifications().PostNotification(PWScriptNoteDeletedMessage(kept->GetId()));
    pw::Notifications().PostNotification(PWScriptNoteDeletedMessage(kErased));
    EXPECT_NE(Runs().GetRun(kept->GetId()), nullptr);
    EXPECT_EQ(Runs().GetRun(kErased), nullptr);
}

TEST_F(ScriptNotesTest, EditsUndoWithTheirWriterAndDate) {
    const auto note = NoteOn("dog");
    note->SetModificationDate(kLongAgo);
    const PWWriter guest("Guest", palette::kBlue, "guest");
    PWStyledText body;
    body.SetText("Which breed?", PWDocumentRangeSpec());

    EXPECT_TRUE(note->ChangeTitle("  Casting\t", guest, Text()));
    EXPECT_TRUE(note->ChangeBody(body, guest, Text()));
    EXPECT_TRUE(note->ChangeColor(palette::kRed, guest, Text()));
    EXPECT_TRUE(note->ChangeType("Query", guest, Text()));
    EXPECT_FALSE(note->ChangeColor(palette::kRed, guest, Text()));
    EXPECT_FALSE(note->ChangeTitle("Casting ", PWWriter::GetCurrentWriter(), Text()));

    const auto state = [&] {
        return std::tuple(note->GetName(), BodyOf(*note), note->GetColor(), note->GetType(), note->GetWriter().GetID());
    };
    for (int step = 0; step < 4; ++step)
        History().Undo();
    EXPECT_EQ(state(), std::tuple("", "", PWColor::kUnset, "", PWWriter::GetCurrentWriter().GetID()));
    EXPECT_EQ(note->GetModificationDate(), kLongAgo);
    while (History().CanRedo())
        History().Redo();
    EXPECT_EQ(state(), std::tuple("Casting", "Which breed?", palette::kRed, "Query", "guest"));
    EXPECT_EQ(NoteOn("gate")->GetColor(), palette::kRed) << "a new note is like the last";
}

TEST_F(ScriptNotesTest, EachKindOfChangeIsOneStepOfItsOwnNameThatUndoesAndRedoes) {
    const auto note = NoteOn("dog");
    const int id = note->GetId();
    const PWWriter& writer = PWWriter::GetCurrentWriter();
    PWStyledText body;
    body.SetText("Which breed?", PWDocumentRangeSpec());
    const struct {
        PWStringID name;
        std::function<void()> change;
    } kinds[] = {
        {strings::kUndoNoteTitle, [&] { note->ChangeTitle("Casting", writer, Text()); }},
        {strings::kUndoNoteEdit, [&] { note->ChangeBody(body, writer, Text()); }},
        {strings::kUndoNoteColor, [&] { note->ChangeColor(palette::kRed, writer, Text()); }},
        {strings::kUndoNoteType, [&] { note->ChangeType("Query", writer, Text()); }},
        {strings::kUndoNoteDelete, [&] { Notes().DeleteNote(id); }},
        {strings::kUndoNoteInsert, [&] { NoteOn("umbrella"); }},
    };
    const auto state = [&] {
        Strings lines = NotedWords();
        if (const auto held = Notes().GetNote(id))
            lines.push_back(fmt::format("{} | {} | {} | {}", held->GetName(), BodyOf(*held), held->GetType(),
                                        held->GetColor() == palette::kRed));
        return lines;
    };
    std::set<std::string> names;
    for (const auto& [name, change] : kinds) {
        SCOPED_TRACE(name.GetString());
        const Strings before = state();
        change();
        const Strings after = state();
        ASSERT_NE(after, before);
        ASSERT_NE(History().GetTopUndoObject(), nullptr);
        EXPECT_EQ(History().GetTopUndoObject()->GetName(), name.GetString());
        names.insert(name.GetString());
        History().Undo();
        EXPECT_EQ(state(), before);
        History().Redo();
        EXPECT_EQ(state(), after);
        History().Undo();
        EXPECT_EQ(state(), before);
    }
    EXPECT_EQ(names.size(), std::size(kinds)) << "each kind is named apart";
}

TEST_F(ScriptNotesTest, ARefusedEditChangesNothing) {
    struct Refusing : PWSPTextCommandDelegate {
        bool ShouldPerform(PWSPText&) override { return false; }
    } refusing;
    const auto note = NoteOn("dog");
    const NotificationLog log{notifications::kScriptNoteDataUpdated};
    Text().SetCommandDelegate(&refusing);
    EXPECT_FALSE(note->ChangeTitle("No", PWWriter(), Text()));
    EXPECT_EQ(Notes().InsertNote(), kNoNoteId);
    Notes().DeleteNote(note->GetId());
    Text().SetCommandDelegate(nullptr);

    EXPECT_EQ(note->GetName(), "");
    EXPECT_EQ(Notes().GetNoteCount(), 1);
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_TRUE(log.names.empty());
}

TEST_F(ScriptNotesTest, TypesAreChosenFromAListOrAskedFor) {
    const auto note = NoteOn("dog");
    EXPECT_FALSE(Notes().ChangeNoteType(*note, "None"));
    platform.dialogs->inputs = {" . ", " budget…"};
    EXPECT_FALSE(Notes().ChangeNoteType(*note, "New Type..."));
    EXPECT_TRUE(Notes().ChangeNoteType(*note, "New Type..."));
    EXPECT_TRUE(Notes().ChangeNoteType(*note, "Cast"));
    EXPECT_TRUE(Notes().ChangeNoteType(*note, "None"));
    EXPECT_EQ(note->GetType(), "");
    EXPECT_EQ(Strings(Notes().GetNoteTypes().begin(), Notes().GetNoteTypes().end()),
              (Strings{"None", "budget", "Cast"}));
}

TEST_F(ScriptNotesTest, RenamingChangesOnlyTheMatches) {
    const auto named = NoteOn("dog");
    const auto other = NoteOn("gate");
    named->SetName("AL’s “hat”");
    named->GetText()->SetText("Né Al meets Alice, then Al.", PWDocumentRangeSpec());
    named->GetText()->SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), {12, 17});
    other->GetText()->SetText("“Always”", PWDocumentRangeSpec());
    named->SetModificationDate(kLongAgo);
    other->SetModificationDate(kLongAgo);

    Notes().ReplaceTextInNotes("Al", "Bert");
    EXPECT_EQ(named->GetName(), "BERT’s “hat”");
    EXPECT_EQ(BodyOf(*named), "Né Bert meets Alice, then Bert.");
    EXPECT_TRUE(named->GetText()->GetFontDesc({14, 19}).HasStyle(PWStyleBits::Bold));
    EXPECT_NE(named->GetModificationDate(), kLongAgo);
    EXPECT_EQ(BodyOf(*other), "“Always”");
    EXPECT_EQ(other->GetModificationDate(), kLongAgo);
}

TEST_F(ScriptNotesTest, AParagraphHasOneMarkerWhichTakesClicksOnlyWhileItShows) {
    const auto note = NoteOn("red");
    NoteOn("umbrella");
    Text().SetVisibleArea(PWRect::FromSize(0, 0, 612, 792));
    const auto run = Runs().GetRun(note->GetId());
    const PWRect bounds = Notes().GetNoteMarkerRect(*note);
    const auto draw = [&] {
        RecordingGraphics graphics;
        Text().Draw(graphics, graphics.GetDeviceSize());
        return graphics;
    };

    const RecordingGraphics shown = draw();
    ASSERT_EQ(std::ranges::count(shown.Drawn().GetTexts(), "2"), 1);
    const PWPointF count = shown.Drawn().FindRun("2")->origin;
    EXPECT_EQ(shown.Drawn().FindRun("2")->font.size, 9);
    EXPECT_FALSE(shown.Drawn().FindRun("2")->font.bold);
    EXPECT_TRUE(bounds.Contains(PWPoint(int(count.x), int(count.y))));
    EXPECT_TRUE(Text().HoverMarkerAt(bounds.GetCenter()));
    EXPECT_EQ(run->GetMarkerBounds(Text()), bounds.Inflated(2, 2));
    EXPECT_TRUE(run->HitTest(Text(), bounds.GetCenter(), 1));
    EXPECT_FALSE(run->IsHighlighted());

    PWPreference().Save("Accessibility:Is Running", true);
    EXPECT_EQ(draw().Drawn().FindRun("2"), nullptr);
    EXPECT_FALSE(run->HitTest(Text(), bounds.GetCenter(), 1));
    // A card opened while the markers are hidden still stands beside its note.
    EXPECT_EQ(Notes().GetNoteMarkerRect(*note), bounds);
}

TEST_F(ScriptNotesTest, NotesEmbeddedInOldDocumentsBecomeAnchoredNotes) {
    const Paragraphs plain = Dump();
    Notes().AddDefaultMarker();
    Notes().GetNoteMarkers().front().SetName("Query");
    for (const char* word : {"dog", "umbrella"}) {
        const PWScriptNoteEmbeddedRef object(1, false, &Text());
        object.GetText()->SetText(word, PWDocumentRangeSpec());
        Text().InsertEmbeddedRefAt(object, PWRangeSpec(OffsetOf(word)), false);
    }

    Notes().ConvertLegacyNotes();
    EXPECT_EQ(Dump(), plain);
    ASSERT_EQ(Notes().GetNoteCount(), 2);
    for (const auto& note : Notes().GetAllNotes()) {
        EXPECT_EQ(Notes().GetNotePosition(note->GetId()), OffsetOf(BodyOf(*note)));
        EXPECT_EQ(note->GetType(), "Query");
    }
}

TEST_F(ScriptNotesTest, TheManagersStreamCarriesItsMarkersAndWhetherNotesAreHidden) {
    Notes().AddDefaultMarker();
    Notes().GetNoteMarkers().emplace_back().SetName("Props");
    Notes().SetCurrentMarkerIndex(1);
    Notes().SetCurrentMarkerIndex(2);
    Notes().SetHidingNotes(true);
    PWMemObject memory;
    PWOStream(memory) << Notes();

    PWScriptNoteMgr read(nullptr);
    PWIStream(memory) >> read;
    EXPECT_EQ(read.GetNoteMarkers().at(0).GetMarkerChar(), '!');
    EXPECT_EQ(read.GetNoteMarkers().at(read.GetCurrentMarkerIndex()).GetLabel(), "[] - Props");
    EXPECT_TRUE(read.IsHidingNotes());
}

TEST_F(ScriptNotesTest, WhatIsChangedInAnOmittedScenesWindowIsStoredWhenItCloses) {
    struct Window : PWOmittedSceneWindowInterface {
        void Open(std::weak_ptr<PWScriptNoteMgr> notes, std::unique_ptr<PWEmbeddedOmittedScene> shown,
                  const PWPoint&) override {
            owner = notes.lock().get();
            scene = std::move(shown);
            scene->GetText()->InsertTextAt("NEW ", PWRangeSpec(0));
        }
        void SaveBack() override { owner->UpdateOmittedScene(*scene); }
        void RequestClose() override { owner->CloseOmittedSceneWindow(); }

        PWScriptNoteMgr* owner = nullptr;
        std::unique_ptr<PWEmbeddedOmittedScene> scene;
    };
    struct Factory : PWOmittedSceneWindowFactory {
        std::shared_ptr<PWOmittedSceneWindowInterface> CreateWindow() override { return std::make_shared<Window>(); }
    };
    const PWScopedInstance<PWOmittedSceneWindowFactory> factory(std::make_unique<Factory>());

    Script().GetScene(0).Omit();
    Notes().ShowOmittedSceneAt(OffsetOf("[]"));
    const NotificationLog log{notifications::kDocModified};
    Notes().CloseOmittedSceneWindow();
    EXPECT_EQ(log.names.size(), 1u);
    Script().GetScene(0).Restore();
    EXPECT_EQ(Dump().front().second, "NEW INT. HALL - DAY");
}

} // namespace
