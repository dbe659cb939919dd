#include "core/input/PWMouseEvent.h"
#include "core/messaging/PWNotificationNames.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/core/support/ScopedIcuLocale.h"
#include "tests/text/support/StyledTextTest.h"
#include "text/input/PWAutocorrector.h"
#include "text/input/PWEngineMouseListener.h"
#include "text/undo/PWUndoRecorder.h"

namespace {

using KeysTest = StyledTextTest;

TEST_F(KeysTest, TypingIsOneStepUntilTheCaretMoves) {
    Type("abc");
    EXPECT_EQ(document.GetUndoCount(), 1);
    Press(KeyCode::LeftArrow);
    Type("é😀");
    EXPECT_EQ(Content(), "abé😀c");
    EXPECT_EQ(document.GetUndoCount(), 2);
    document.Undo();
    EXPECT_EQ(Content(), "abc");
    document.Undo();
    EXPECT_EQ(Content(), "");
}

TEST_F(KeysTest, KeysThatAreNotTypingAreLeftAlone) {
    Fill("abc");
    EXPECT_FALSE(Press(PWKey("x"), {.control = true}));
    EXPECT_FALSE(Press(KeyCode::F5));
    EXPECT_FALSE(Press(KeyCode::PageDown));
    text.SetSuspended(true);
    EXPECT_TRUE(Press(PWKey("x")));
    EXPECT_EQ(Content(), "abc");
}

TEST_F(KeysTest, AnArrowChangesOnlyTheSelection) {
    Fill("abc");
    const NotificationLog log{notifications::kSelectionChanged, notifications::kTextChanged};
    Press(KeyCode::LeftArrow, {.shift = true});
    EXPECT_EQ(Selection(), PWRange(2, 3));
    EXPECT_EQ(log.names, std::vector<std::string>{"Selection Changed"});
}

TEST_F(KeysTest, KeysOverASelection) {
    struct Case {
        PWRange selection;
        PWKey key;
        std::string result;
    };
    for (const auto& [selection, key, result] : std::vector<Case>{
             {{0, 8}, PWKey("X"), "X\rthree"},
             {{0, 8}, KeyCode::Backspace, "three"},
             {{1, 8}, KeyCode::ForwardDelete, "o\rthree"},
             {{0, 3}, KeyCode::Backspace, "two\rthree"},
         }) {
        Fill("one two\rthree");
        Select(selection.start, selection.end);
        Press(key);
        EXPECT_EQ(Content(), result);
        document.Undo();
        EXPECT_EQ(Content(), "one two\rthree");
    }
}

TEST_F(KeysTest, NavigationKeys) {
    struct Case {
        PWRange from;
        KeyCode key;
        Held held;
        PWRange to;
    };
    Fill("one two\rthree\rfour");
    for (const auto& [from, key, held, to] : std::vector<Case>{
             {{10, 10}, KeyCode::UpArrow, {.control = true}, {8, 8}},
             {{8, 8}, KeyCode::UpArrow, {.control = true}, {0, 0}},
             {{0, 0}, KeyCode::UpArrow, {.control = true}, {0, 0}},
             {{2, 2}, KeyCode::DownArrow, {.control = true, .shift = true}, {2, 8}},
             {{2, 2}, KeyCode::DownArrow, {}, {10, 10}},
             {{2, 5}, KeyCode::LeftArrow, {}, {2, 2}},
             {{2, 5}, KeyCode::RightArrow, {}, {5, 5}},
             {{2, 5}, KeyCode::Escape, {}, {2, 2}},
             {{10, 10}, KeyCode::End, {}, {13, 13}},
             {{10, 10}, KeyCode::Home, {.shift = true}, {8, 10}},
             {{10, 10}, KeyCode::End, {.control = true}, {18, 18}},
         }) {
        Select(from.start, from.end);
        EXPECT_TRUE(Press(key, held));
        EXPECT_EQ(Selection(), to) << PWKey(key).GetName() << " from " << from.start;
    }
}

TEST_F(KeysTest, EndAndHomeStayOnAWrappedLine) {
    // The first line wraps after "eleven ", at 56, which is also where the second line starts.
    Fill("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen\rnext");
    Select(5, 5);
    Press(KeyCode::End);
    EXPECT_EQ(Selection(), PWRange(56, 56));
    Press(KeyCode::Home);
    EXPECT_EQ(Selection(), PWRange(0, 0));
    Select(61, 61);
    Press(KeyCode::End);
    EXPECT_EQ(Selection(), PWRange(88, 88));
    Press(KeyCode::Home);
    EXPECT_EQ(Selection(), PWRange(56, 56));
    // A selection goes to the end of the line that it ends in.
    Select(5, 61);
    Press(KeyCode::End);
    EXPECT_EQ(Selection(), PWRange(88, 88));
}

TEST_F(KeysTest, ASelectionGrownBackwardKeepsItsAnchor) {
    Fill("one two");
    Press(KeyCode::Home, {.shift = true});
    Press(KeyCode::RightArrow, {.shift = true});
    EXPECT_EQ(Selection(), PWRange(1, 7));
}

TEST_F(KeysTest, ControlDeletesWords) {
    Fill("one two three ");
    Press(KeyCode::Backspace, {.control = true});
    EXPECT_EQ(Content(), "one two ");
    Select(0, 0);
    Press(KeyCode::ForwardDelete, {.control = true});
    EXPECT_EQ(Content(), "two ");
    Press(KeyCode::Backspace, {.control = true});
    EXPECT_EQ(Content(), "two ");
}

TEST_F(KeysTest, NothingSplitsASurrogatePair) {
    Fill("a😀b");
    Select(1, 1);
    EXPECT_TRUE(text.MoveSelection(SelectionUnit::Character, true, false));
    EXPECT_EQ(Selection(), PWRange(3, 3));
    text.MoveSelection(SelectionUnit::Character, false, true);
    EXPECT_EQ(Selection(), PWRange(1, 3));
    EXPECT_EQ(text.DeleteText({2, 3}), 2);
    EXPECT_EQ(Content(), "ab");
    Select(0, 0);
    EXPECT_FALSE(text.MoveSelection(SelectionUnit::Character, false, false));
}

TEST_F(KeysTest, AKeyFromInsideAnAccentedLetterTakesTheWholeLetterAndUndoBringsItBack) {
    // "e" and a combining acute accent; a caret can stand between them once the "e" alone was selected.
    const std::string word = "ae\xCC\x81te";
    for (const KeyCode key : {KeyCode::Backspace, KeyCode::ForwardDelete}) {
        Fill(word);
        Select(1, 2);
        Press(KeyCode::RightArrow);
        ASSERT_EQ(Selection(), PWRange(2, 2));
        Press(key);
        EXPECT_EQ(Content(), "ate") << PWKey(key).GetName();
        document.Undo();
        EXPECT_EQ(Content(), word) << PWKey(key).GetName();
    }
}

TEST_F(KeysTest, UndoOfAKeyBesideHiddenTextBringsBackOnlyWhatTheKeyTook) {
    Fill("ab\rXY\rcd");
    text.SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::HiddenText), PWRange(3, 6), false);
    text.SetShowHiddenText(false);
    Select(2, 2);
    Press(KeyCode::ForwardDelete);
    EXPECT_EQ(Content(), "abXY\rcd");
    document.Undo();
    EXPECT_EQ(Content(), "ab\rXY\rcd");
}

TEST_F(KeysTest, SentencesAreCapitalised) {
    PWAppPrefs::GetAppPrefs().SetCapitalizeSentences(true);
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"one. two! three?  four\rélan", "One. Two! Three?  Four\rÉlan"},
             {"ask mr. jones", "Ask mr. jones"},
             {"ask mr.  jones", "Ask mr.  Jones"},
             {"well... maybe 1.5 times", "Well... maybe 1.5 times"},
         }) {
        Fill("");
        Type(typed);
        EXPECT_EQ(Content(), shown);
    }
    text.SetAllowsCapitalization(false);
    Fill("");
    Type("a");
    EXPECT_EQ(Content(), "a");
}

TEST_F(KeysTest, ACapitalIsTheSameOnATurkishDesktop) {
    PWAppPrefs::GetAppPrefs().SetCapitalizeSentences(true);
    // Turkish raises i to a dotted capital, which made "int." a word that no scene heading starts with.
    const ScopedIcuLocale turkish("tr", "TR");
    Type("it is. it was");
    EXPECT_EQ(Content(), "It is. It was");
}

TEST_F(KeysTest, AKeyTypedOverASelectionAtAParagraphStartIsCapitalised) {
    PWAppPrefs::GetAppPrefs().SetCapitalizeSentences(true);
    for (const auto& [selection, shown] : std::vector<std::pair<PWRange, std::string>>{
             {{4, 6}, "one\rXo"},
             {{0, 5}, "Xwo"},
             {{1, 3}, "ox\rtwo"},
         }) {
        Fill("one\rtwo");
        Select(selection.start, selection.end);
        Type("x");
        EXPECT_EQ(Content(), shown);
    }
}

class FixesTeh : public PWAutocorrector {
    std::string GetCorrection(const std::string& word) const override { return word == "teh" ? "the" : ""; }
};

TEST_F(KeysTest, AnUndoneCorrectionIsNotMadeAgain) {
    const PWScopedInstance<PWAutocorrector> corrector(std::make_unique<FixesTeh>());
    Type("in teh\u012C");
    Press(KeyCode::Backspace);
    {
        const PWUndoRecorder panesStep(text, UndoKind::Typing);
        Type(" ");
    }
    EXPECT_EQ(Content(), "in the ");
    document.Undo();
    EXPECT_EQ(Content(), "in teh");
    Select(6, 6);
    Type(" teh.");
    EXPECT_EQ(Content(), "in teh the.");
}

TEST_F(KeysTest, ASeparatorTypedOverASelectedWordReplacesIt) {
    PWAppPrefs::GetAppPrefs().SetAutocorrect(true);
    const PWScopedInstance<PWAutocorrector> corrector(std::make_unique<FixesTeh>());
    Fill("teh cat");
    Select(0, 3);
    Type(" ");
    EXPECT_EQ(Content(), "  cat");
    Select(5, 5);
    Type(" teh ");
    EXPECT_EQ(Content(), "  cat the ");
}

class FixesWords : public PWAutocorrector {
    std::string GetCorrection(const std::string& word) const override {
        return word == "teh" ? "the" : word == "x-ray" ? "X-ray" : "";
    }
};

TEST_F(KeysTest, AWordIsCorrectedWhateverStandsBeforeIt) {
    const PWScopedInstance<PWAutocorrector> corrector(std::make_unique<FixesWords>());
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"(teh) ", "(the) "},
             {"\"teh\" ", "\"the\" "},
             {"“teh ", "“the "},
             {"well--teh ", "well--the "},
             {"well—teh, ", "well—the, "},
             {"an x-ray ", "an X-ray "},
             {"(x-ray ", "(x-ray "},
         }) {
        Fill("");
        Type(typed);
        EXPECT_EQ(Content(), shown) << typed;
    }
}

TEST_F(KeysTest, TheMouseSelects) {
    Fill("One two. Three four.");
    text.SetVisibleArea(kPage);
    PWEngineMouseListener listener(text);
    const auto at = [](int x, int clicks, bool control = false) {
        return PWMouseEvent(control, false, false, 0, clicks, {x, 5});
    };
    const auto drag = [&](PWMouseEvent down, PWMouseEvent up) {
        listener.MouseDown(down);
        listener.MouseDragged(up);
        listener.MouseUp(up);
        return Selection();
    };
    int releases = 0;
    listener.SetMouseUpCallback([&](const PWMouseEvent&) { ++releases; });
    EXPECT_EQ(drag(at(7, 1), at(36, 0)), PWRange(1, 5));
    EXPECT_EQ(drag(at(36, 2), at(36, 2)), PWRange(4, 7));
    EXPECT_EQ(drag(at(80, 1, true), at(80, 0, true)), PWRange(9, 20));
    EXPECT_EQ(releases, 1);
}

} // namespace
