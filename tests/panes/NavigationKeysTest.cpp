#include "panes/keys/PWKeyHandlerFactory.h"
#include "script/text/PWSPText.h"
#include "tests/panes/support/PaneTest.h"

namespace {

using NavigationKeysTest = PaneTest;
using enum KeyCode;

constexpr KeyModifiers kControl{.control = true};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kBoth{.control = true, .shift = true};

TEST_F(NavigationKeysTest, EachKeyLeadsWhereItShouldAndShiftSelectsTheWay) {
    const struct {
        KeyCode key;
        bool control;
        const char* from; ///< Both name the place by the words that follow it.
        const char* to;
    } cases[] = {
        {RightArrow, true, "on’t", "go"}, {RightArrow, true, "go", "..."},      {RightArrow, true, "...", "“"},
        {RightArrow, true, "“", "yet"},   {RightArrow, true, "\rNext", "Next"}, {RightArrow, true, "aĠ", "one"},
        {LeftArrow, true, "go", "Don"},   {LeftArrow, true, "“", "..."},        {LeftArrow, true, "Next", "\rNext"},
        {LeftArrow, true, "Don", "Don"},  {LeftArrow, true, "one", "aĠ"},       {UpArrow, true, "one", "Next"},
        {UpArrow, true, "Next", "Don"},   {DownArrow, true, "go", "Next"},      {Home, false, "one", "Next"},
        {End, false, "Next", "\rLast"},   {Home, true, "one", "Don"},           {RightArrow, false, "go", "o..."},
    };
    // The low bytes of these two letters are a space and a full stop.
    Open({{"Action", "Don’t go...  “yet”"}, {"Action", "Next aĠbĮc one"}, {"Action", "Last"}});
    for (const auto& [key, control, from, to] : cases) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        Click(OffsetOf(from));
        Key(key, {.control = control});
        EXPECT_EQ(Pane().GetSelection(), PWRange(OffsetOf(to), OffsetOf(to)));
        Click(OffsetOf(from));
        Key(key, {.control = control, .shift = true});
        EXPECT_EQ(Caret(), OffsetOf(to));
        EXPECT_EQ(Pane().GetSelection().GetLength(), std::abs(OffsetOf(to) - OffsetOf(from)));
    }
    Click(0);
    EXPECT_FALSE(Key(UpArrow, kControl));
}

TEST_F(NavigationKeysTest, TheAnchorStaysWhenTheSelectionTurnsRound) {
    Open({{"Action", "one two three  "}, {"Action", "four"}});
    Click(OffsetOf("two"));
    Key(End, kShift);
    EXPECT_EQ(Selected(), "two three");
    Key(Home, kShift);
    EXPECT_EQ(Selected(), "one ");
    Key(End, kBoth);
    EXPECT_EQ(Selected(), "two three  \rfour");
}

TEST_F(NavigationKeysTest, EndStaysOnAWrappedLine) {
    Open({{"Action", std::string(55, 'a') + " wrapped words"}});
    Key(End);
    Key(End);
    EXPECT_EQ(Caret(), 55);
}

TEST_F(NavigationKeysTest, ThePageKeysKeepTheCaretInViewFromEndToEnd) {
    Open(GenerateScreenplay(4));
    for (const auto& [key, end] : {std::pair{PageDown, Text().GetLength()}, {PageUp, 0}}) {
        int presses = 0;
        for (; Caret() != end && presses < 30; ++presses) {
            Key(key);
            EXPECT_TRUE(Caret() == end || Pane().IsCaretVisible()) << presses;
        }
        EXPECT_EQ(Caret(), end);
        EXPECT_GT(presses, 5);
    }
}

/// Tells which creator each key reached, and leaves the caret alone.
class RecordingFactory : public PWNavigationKeyHandlerFactory {
public:
    explicit RecordingFactory(std::string& reached) : mReached(reached) {}

protected:
    using Handler = std::unique_ptr<PWKeyHandler>;
    Handler CreateNextWordHandler(const PWKeyEvent&, PWTextPane&) const override { return Reach("next word"); }
    Handler CreatePreviousWordHandler(const PWKeyEvent&, PWTextPane&) const override { return Reach("previous word"); }
    Handler CreatePreviousParagraphHandler(const PWKeyEvent&, PWTextPane&) const override {
        return Reach("previous paragraph");
    }
    Handler CreateNextParagraphHandler(const PWKeyEvent&, PWTextPane&) const override {
        return Reach("next paragraph");
    }
    Handler CreateHomeHandler(const PWKeyEvent&, PWTextPane&) const override { return Reach("home"); }
    Handler CreateEndHandler(const PWKeyEvent&, PWTextPane&) const override { return Reach("end"); }
    Handler CreatePageUpHandler(const PWKeyEvent&, PWTextPane&) const override { return Reach("page up"); }
    Handler CreatePageDownHandler(const PWKeyEvent&, PWTextPane&) const override { return Reach("page down"); }

private:
    Handler Reach(const char* creator) const {
        mReached = creator;
        return std::make_unique<PWNullKeyHandler>();
    }
    std::string& mReached;
};

TEST_F(NavigationKeysTest, EachNavigationKeyReachesItsOwnCreatorWhateverItsModifiers) {
    const std::pair<KeyCode, const char*> keys[] = {
        {RightArrow, "next word"},
        {LeftArrow, "previous word"},
        {UpArrow, "previous paragraph"},
        {DownArrow, "next paragraph"},
        {Home, "home"},
        {End, "end"},
        {PageUp, "page up"},
        {PageDown, "page down"},
    };
    Open({{"Action", "one two"}});
    std::string reached;
    Pane().SetKeyHandlerFactory(std::make_unique<PWKeyHandlerFactory>(std::make_unique<RecordingFactory>(reached)));
    for (const auto& [key, creator] : keys) {
        for (const KeyModifiers modifiers : {KeyModifiers{}, kControl, kShift, kBoth, KeyModifiers{.alt = true}}) {
            reached.clear();
            EXPECT_FALSE(Key(key, modifiers));
            EXPECT_EQ(reached, creator);
        }
    }
    reached.clear();
    EXPECT_FALSE(Key(PWKey("a"), kControl));
    EXPECT_EQ(reached, "");
}

TEST_F(NavigationKeysTest, ControlLeavesThePageKeysAsTheyAre) {
    Open(GenerateScreenplay(2));
    Key(PageDown, kControl);
    const int plain = Caret();
    EXPECT_GT(plain, 0);
    Open(GenerateScreenplay(2));
    Key(PageDown);
    EXPECT_EQ(Caret(), plain);
    Open(GenerateScreenplay(2));
    Key(PageDown, kBoth);
    EXPECT_EQ(Pane().GetSelection(), PWRange(0, plain));
}

} // namespace
