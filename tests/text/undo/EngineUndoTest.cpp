#include "tests/text/support/PagedTextTest.h"
#include "core/strings/PWStringUtils.h"
#include "text/embeds/PWEmbeddedTextRef.h"
#include "text/undo/PWEngineUndo.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

using EngineUndoTest = PagedTextTest;

TEST_F(EngineUndoTest, TypingIsOneStepUntilTheCaretMoves) {
    Type("123");
    EXPECT_EQ(history.GetUndoCount(), 1);
    Press(KeyCode::LeftArrow);
    Type("45");
    EXPECT_EQ(history.GetUndoCount(), 2);
    history.Undo();
    EXPECT_EQ(Content(), "123");
    history.Undo();
    EXPECT_EQ(Content(), "");
    history.Redo();
    history.Redo();
    EXPECT_EQ(Content(), "12453");
}

TEST_F(EngineUndoTest, EnterEndsItsStep) {
    Type("12");
    Press(KeyCode::Enter);
    Type("3");
    history.Undo();
    EXPECT_EQ(Content(), "12\r");
    history.Undo();
    EXPECT_EQ(Content(), "");
}

TEST_F(EngineUndoTest, TypingJoinsBackspaceButNotTheOtherWayRound) {
    SetContent("123456");
    for (int press = 0; press < 3; ++press)
        Press(KeyCode::Backspace);
    Type("78");
    EXPECT_EQ(history.GetUndoCount(), 1);
    Press(KeyCode::Backspace);
    EXPECT_EQ(history.GetUndoCount(), 2);
    history.Undo();
    EXPECT_EQ(Content(), "12378");
    history.Undo();
    EXPECT_EQ(Content(), "123456");
}

TEST_F(EngineUndoTest, EveryFormatChangeOfAStepIsUndone) {
    SetContent("one\rtwo\rthree\rfour");
    {
        const PWUndoRecorder recorder(*text, UndoKind::FontSize);
        for (const int offset : {0, 4, 8, 14})
            text->SetFontSpec(PWFontDesc::Size(18), PWRangeSpec(offset, offset + 2));
    }
    history.Undo();
    const PWFontDesc format = text->GetFontDesc(PWDocumentRangeSpec());
    EXPECT_TRUE(format.IsSizeValid());
    history.Redo();
    EXPECT_EQ(text->GetFontDesc(PWRangeSpec(14, 16)).GetSize(), 18);
}

TEST_F(EngineUndoTest, TextOfSeveralScriptsThatReplacesAWordIsUndoneAndRedoneWithItsFonts) {
    SetContent("one two");
    const std::u16string mixed = u"ab \u0433\u0434\u0435 cd \u6F22\u5B57 ef";
    {
        const PWUndoRecorder recorder(*text, UndoKind::Paste);
        text->ReplaceText(PWStringUtils::GetUTF8FromWideChars(mixed), PWRangeSpec(4, 7));
    }
    const auto fonts = [&] {
        std::vector<std::string> names;
        for (int offset = 4; offset < 4 + static_cast<int>(mixed.size()); ++offset)
            names.push_back(text->GetFontDesc(PWRangeSpec(offset, offset + 1)).GetName());
        return names;
    };
    const std::vector<std::string> pasted = fonts();
    ASSERT_NE(pasted.front(), pasted[3]) << "the Cyrillic word has a font of its own";
    ASSERT_EQ(pasted[3], pasted[10]);
    ASSERT_NE(pasted[10], pasted.back());
    history.Undo();
    EXPECT_EQ(Content(), "one two");
    history.Redo();
    EXPECT_EQ(Content(), "one " + PWStringUtils::GetUTF8FromWideChars(mixed));
    EXPECT_EQ(fonts(), pasted);
}

/// Stands in for a block of dual dialogue.
struct Block : PWEmbeddedTextRef {
    Block() : PWEmbeddedTextRef(EmbedKind::DualDialogue, 0, 0) {}
    explicit Block(textengine::EmbedRef record) : PWEmbeddedTextRef(std::move(record)) {
        ReadFromRecord(EmbedKind::DualDialogue);
    }
    void Say(std::string_view words) { GetText()->SetText(words, PWDocumentRangeSpec()); }
};

TEST_F(EngineUndoTest, AnObjectChangedInPlaceGetsItsContentBack) {
    const auto said = [&] { return Block(text->GetEmbedRefAt(1)).GetExportText(EmbedExportMode::Plain); };
    SetContent("12");
    Block block;
    block.Say("before");
    text->InsertEmbeddedRefAt(block, PWRangeSpec(1));
    {
        const PWUndoRecorder recorder(*text, UndoKind::Replace);
        dynamic_cast<PWEngineUndo&>(*history.GetOpenUndoObject()).RegisterRestoreCallback({0, 4});
        Block changed(text->GetEmbedRefAt(1));
        changed.Say("after");
        changed.StoreInTextEngine();
        text->DeleteText(PWRangeSpec(0, 1));
    }
    history.Undo();
    EXPECT_EQ(said(), "before");
    history.Redo();
    text->InsertTextAt("1", PWRangeSpec(0));
    EXPECT_EQ(said(), "after");
}

} // namespace
