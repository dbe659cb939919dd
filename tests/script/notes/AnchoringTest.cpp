// Notes and tags stay on their words, whatever is done to the script.

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/PWScriptUtils.h"
#include "script/undo/ScriptUndoKinds.h"
#include "tests/script/support/AnnotatedScriptTest.h"
#include "text/scraps/PWEngineScrapText.h"

#include <functional>
#include <tuple>

namespace {

class AnchoringTest : public AnnotatedScriptTest {
protected:
    AnchoringTest() : note(NoteOn("red umbrella")) {
        Tag("red umbrella", "Brolly");
        History().Clear();
    }

    /// Makes the edit one step, and checks that undo and redo give exactly the states before and after it.
    void Step(UndoKind kind, const std::function<void()>& edit) {
        const auto state = [&] { return std::tuple(Dump(), Runs().GetRanges(), NotedWords(), TaggedWords()); };
        const auto before = state();
        {
            const PWUndoRecorder step(Text(), kind);
            edit();
        }
        const auto after = state();
        for (int round = 0; round < 2; ++round) {
            History().Undo();
            EXPECT_EQ(state(), before) << "after undo";
            History().Redo();
            EXPECT_EQ(state(), after) << "after redo";
        }
    }

    void ExpectOn(const Strings& words) {
        Strings tagged;
        for (const std::string& stretch : words)
            tagged.push_back("Brolly: " + stretch);
        EXPECT_EQ(NotedWords(), words);
        EXPECT_EQ(TaggedWords(), tagged);
    }

    void Copy(const PWRange& range) {
        PWOStream out(clipboard);
        out.WriteObject(*Text().CopyToScrap(range));
    }
    void Cut(const PWRange& range) {
        Copy(range);
        Step(UndoKind::Cut, [&] { PWScriptUtils::RemoveCopiedText(Text(), range); });
    }
    void PasteAt(int offset) {
        PutCaret(offset);
        Step(UndoKind::Paste, [&] { Text().PasteFromMemory(clipboard, PWSelectionRangeSpec()); });
    }

    PWScriptNoteMgr::Note note;
    PWMemObject clipboard;
};

TEST_F(AnchoringTest, TypingBeforeInsideAndAfter) {
    PutCaret(OffsetOf("opens"));
    Type("slowly ");
    ExpectOn({"red umbrella"});
    PutCaret(OffsetOf("umbrella"));
    Type("silky\b ");
    ExpectOn({"red silk umbrella"});
    PutCaret(OffsetOf("indoors"));
    Type("\nNow ");
    PutCaret(OffsetOf("Ann"));
    Type("\n");
    ExpectOn({"red silk umbrella"});

    while (History().CanUndo())
        History().Undo();
    ExpectOn({"red umbrella"});
    while (History().CanRedo())
        History().Redo();
    ExpectOn({"red silk umbrella"});
}

TEST_F(AnchoringTest, DeletionsAcrossEitherEndAndOfEverything) {
    Step(UndoKind::Clear, [&] { Text().DeleteText(RangeOf("a red ")); });
    ExpectOn({"umbrella"});
    Step(UndoKind::Clear, [&] { Text().DeleteText(RangeOf("ella in")); });
    ExpectOn({"umbr"});
    Step(UndoKind::Clear, [&] { Text().DeleteText(RangeOf("s umbrd")); });
    EXPECT_EQ(NotedWords(), Strings{""});
    EXPECT_EQ(TaggedWords(), Strings{});
}

TEST_F(AnchoringTest, CutAndPasteMovesTheNoteWithItsRepliesAndASecondPasteCopiesIt) {
    Notes().AddNote(Notes().CreateNote(kNoNoteId), {.parentId = note->GetRefId()});
    note->SetName("Hire one");
    Cut(RangeOf("a red umbrella"));
    ExpectOn({});

    PasteAt(OffsetOf("the gate"));
    ExpectOn({"red umbrella"});
    EXPECT_EQ(Notes().GetFirstNote(), note);
    EXPECT_EQ(Notes().GetReplies(note->GetRefId()).size(), 1u);

    PasteAt(OffsetOf("indoors"));
    ExpectOn({"red umbrella", "red umbrella"});
    EXPECT_NE(Notes().GetFirstNote()->GetRefId(), note->GetRefId());
    EXPECT_EQ(Notes().GetFirstNote()->GetName(), "Hire one");
    EXPECT_EQ(Notes().GetFirstNote()->GetCreationDate(), note->GetCreationDate());
    EXPECT_EQ(Tags().GetDefinitions().size(), 1u);
}

TEST_F(AnchoringTest, MovedWordsThatGainASpaceInFront) {
    Step(UndoKind::Move, [&] { PWScriptUtils::MoveText(Text(), RangeOf("red umbrella"), RangeOf("gate").end); });
    EXPECT_EQ(Dump().back().second, "A dog barks at the gate red umbrella.");
    ExpectOn({"red umbrella"});
}

TEST_F(AnchoringTest, WholeParagraphsPastedIntoAnotherScript) {
    Copy({0, OffsetOf("ANN")});
    Load({{"Action", "Elsewhere."}, {"Action", "The end."}});
    PasteAt(OffsetOf("The end"));
    ExpectOn({"red umbrella"});

    History().Undo();
    EXPECT_TRUE(Tags().GetDefinitions().empty());
    EXPECT_EQ(Notes().GetNoteCount(), 0);
}

TEST_F(AnchoringTest, OmittingAndRestoringAScene) {
    NoteOn("dog");
    Step(undokinds::kOmitScene, [&] { Script().GetScene(0).Omit(); });
    EXPECT_EQ(NotedWords(), (Strings{Dump().front().second, "dog"}));
    EXPECT_EQ(Notes().GetNotePosition(note->GetId()), 0);
    EXPECT_EQ(Tags().GetElementsInUse().size(), 1u) << "a save keeps the tags of the hidden text";

    Step(undokinds::kOmitScene, [&] { Script().GetScene(1).Omit(); });
    Step(undokinds::kOmitScene, [&] { Script().GetScene(0).Restore(); });
    Step(undokinds::kOmitScene, [&] { Script().GetScene(1).Restore(); });
    EXPECT_EQ(NotedWords(), (Strings{"red umbrella", "dog"}));
    EXPECT_EQ(TaggedWords(), Strings{"Brolly: red umbrella"});
}

TEST_F(AnchoringTest, ANoteAtTheNextHeadingStaysThereWhenASceneIsRestored) {
    PutCaret(OffsetOf("EXT."));
    const int id = Notes().InsertNote();
    Script().GetScene(0).Omit();
    Script().GetScene(0).Restore();
    EXPECT_EQ(Notes().GetNotePosition(id), OffsetOf("EXT."));
}

TEST_F(AnchoringTest, FoldingAndUnfoldingDualDialogue) {
    NoteOn("lamp");
    NoteOn("dog");
    Tag("lamp", "Lamp");
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANN")));
    ASSERT_TRUE(Text().IsDualDialogueAt(block));
    EXPECT_EQ(NotedWords().back(), "dog");
    EXPECT_EQ(Tags().GetElementsInUse().size(), 2u);

    Text().ExpandDualDialogue(block);
    EXPECT_EQ(NotedWords(), (Strings{"red umbrella", "lamp", "dog"}));
    EXPECT_EQ(TaggedWords(), (Strings{"Brolly: red umbrella", "Lamp: lamp"}));

    History().Undo();
    History().Undo();
    EXPECT_EQ(NotedWords(), (Strings{"red umbrella", "lamp", "dog"}));
}

TEST_F(AnchoringTest, ANoteOfAFoldedBlockThatComesBackByUndoOrRedoUnfoldsOnItsWords) {
    const std::function<void(int)> steps[] = {
        [&](int id) {
            Notes().DeleteNote(id);
            History().Undo();
        },
        [&](int) {
            History().Undo();
            History().Redo();
        },
    };
    for (const auto& step : steps) {
        Load({{"Action", "Rain."},
              {"Character", "ANN"},
              {"Dialogue", "Mind the lamp."},
              {"Character", "BOB"},
              {"Dialogue", "What lamp?"}});
        const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANN")));
        Text().BeginEditDualDialogue(PWRangeSpec(block));
        const int id = NoteOn("lamp")->GetId();
        Text().EndEditDualDialogue();

        step(id);
        ASSERT_NE(Notes().GetNote(id), nullptr);
        Text().ExpandDualDialogue(block);
        EXPECT_EQ(NotedWords(), Strings{"lamp"});
    }
}

TEST_F(AnchoringTest, ACopiedBlockOfDualDialogueUnfoldsWithNotesAndTagsOfItsOwn) {
    NoteOn("lamp");
    Tag("lamp", "Lamp");
    const int block = Text().InsertDualDialogue(PWRangeSpec(OffsetOf("ANN")));
    Copy(Text().GetParagraphRange(block));
    PasteAt(OffsetOf("A dog"));

    Text().ExpandDualDialogue(block);
    Text().ExpandDualDialogue(OffsetOf("[]"));
    EXPECT_EQ(NotedWords(), (Strings{"red umbrella", "lamp", "lamp"}));
    EXPECT_EQ(TaggedWords(), (Strings{"Brolly: red umbrella", "Lamp: lamp", "Lamp: lamp"}));
}

TEST_F(AnchoringTest, TheTagsOfAnOmittedSceneGoWithItIntoAnotherScript) {
    Script().GetScene(0).Omit();
    Copy(Script().GetSceneRange(0));
    Load({{"Scene Heading", "INT. SHED"}, {"Action", "A rake."}});
    Tags().FinishReading();
    Tag("rake", "Rake");
    PasteAt(0);
    Script().GetScene(0).Restore();
    EXPECT_EQ(TaggedWords(), (Strings{"Brolly: red umbrella", "Rake: rake"}));
}

TEST_F(AnchoringTest, AVerdictOnAllChangesIsUndoneInTheNotesToo) {
    PWStyledText& body = *note->GetText();
    body.SetText("Keep this", PWRangeSpec(0));
    body.SetFontSpec(PWFontDesc::TrackedAdditionNumber(1), PWRange(4, 9));
    Text().RejectTrackedChanges(PWDocumentRangeSpec());
    EXPECT_EQ(body.GetText(PWDocumentRangeSpec()), "Keep");
    History().Undo();
    EXPECT_EQ(body.GetText(PWDocumentRangeSpec()), "Keep this");
    EXPECT_TRUE(body.HasTrackedChanges());
    History().Redo();
    EXPECT_EQ(body.GetText(PWDocumentRangeSpec()), "Keep");
}

} // namespace
