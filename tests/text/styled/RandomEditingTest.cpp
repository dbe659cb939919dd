#include "tests/text/support/StyledTextTest.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/undo/PWUndoRecorder.h"

#include <random>

namespace {

/// A text with a twin, as it has while it is shown without pages.
class TwinnedText : public PWStyledText {
public:
    using PWStyledText::PWStyledText;

    void CreateLinkedText() override {
        const auto twin = std::make_shared<PWStyledText>();
        twin->SetViewRect(GetPageAreaRect());
        SetLinkedText(twin);
    }
};

class RandomEditor {
public:
    RandomEditor(PWStyledText& text, unsigned seed) : mText(text), mRandom(seed) {
        for (const int indent : {36, 72}) {
            PWParagraphSpec paragraph({}, 0, indent, 400, 1, 0, 0, false, PWAlignment::Left);
            mText.SetDefaultFormat(PWFontSpec("Arial", indent / 4), paragraph, true);
            mSheets.push_back(paragraph.GetStyleSheetID());
        }
    }

    void Step() {
        const std::vector<std::function<void()>> actions{
            [this] {
                TypeKeys(mText, Pick<std::string>({"a", "word ", "\r", "é", "😀", ". ", "\t"}));
            },
            [this] {
                Press({KeyCode::Backspace, KeyCode::ForwardDelete});
            },
            [this] {
                Press({KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::End});
            },
            [this] { mText.SetSelection(AnyRange()); },
            [this] { mText.SetSelection(PWRangeSpec(AnyOffset())); },
            [this] { Edit(); },
            [this] { Edit(); },
        };
        Pick(actions)();
    }

private:
    void Edit() {
        const PWUndoRecorder step(mText, UndoKind::TextChange);
        const std::vector<std::function<void()>> edits{
            [this] { mText.PasteScrap(*mText.CopyToScrap(AnyRange()), PWSelectionRangeSpec()); },
            [this] { mText.SetText("new\rtext", AnyRange(), Below(2)); },
            [this] { mText.DeleteText(AnyRange()); },
            [this] { mText.SetFontDesc(PWFontDesc::StyleExactly(Below(4)), AnyRange()); },
            [this] { mText.SetFontDesc(PWFontDesc::Size(10 + Below(3)), PWSelectionRangeSpec()); },
            [this] { mText.SetParagraphSpec(PWParagraphDesc::LeftIndent(Below(50)), AnyRange()); },
            [this] { mText.ApplyStyleSheetID(Pick(mSheets), AnyRange()); },
            [this] { mText.InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::Date)); },
            [this] { Below(2) ? mText.AcceptTrackedChanges(AnyRange()) : mText.RejectTrackedChanges(AnyRange()); },
        };
        Pick(edits)();
    }

    int Below(int limit) { return static_cast<int>(mRandom() % limit); }
    template <typename T>
    T Pick(const std::vector<T>& choices) {
        return choices[Below(static_cast<int>(choices.size()))];
    }
    void Press(const std::vector<KeyCode>& keys) { PressKey(mText, Pick(keys), {Below(8) == 0, Below(4) == 0}); }
    int WholeCharacterAt(int offset) const {
        return mText.GetAdjacentCharacterRange(std::min(offset, mText.GetLength()), WalkDirection::Forward).end;
    }
    int AnyOffset() { return Below(8) == 0 ? 0 : WholeCharacterAt(Below(mText.GetLength() + 1)); }
    PWRange AnyRange() {
        const int start = AnyOffset();
        return {start, WholeCharacterAt(start + Below(20))};
    }

    PWStyledText& mText;
    std::mt19937 mRandom;
    std::vector<PWStyleSheetID> mSheets;
};

class RandomEditingTest : public StyledTextTest, public testing::WithParamInterface<bool> {};

TEST_P(RandomEditingTest, UndoesToTheStartAndRedoesToTheEnd) {
    constexpr int kHistoryLimit = 100;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        TestDocument history;
        TwinnedText edited(&history, nullptr, &history);
        edited.SetViewRect(kPage);
        edited.InsertTextAt("The first paragraph. It is short.\rThe second one.\r\rAnd the last", PWRangeSpec(0));
        edited.CreateLinkedText();
        history.SetTrackingState(GetParam() ? TrackingState::On : TrackingState::Off);
        RandomEditor editor(edited, seed);

        const std::string start = SnapshotOf(edited);
        while (history.GetUndoCount() < kHistoryLimit - 5) {
            editor.Step();
            ASSERT_EQ(SnapshotOf(*edited.GetLinkedText()), SnapshotOf(edited));
        }
        const std::string end = SnapshotOf(edited);
        ASSERT_EQ(SnapshotOf(PWStyledText(edited, false)), end);

        while (history.CanUndo())
            history.Undo();
        ASSERT_EQ(SnapshotOf(edited), start);
        ASSERT_EQ(SnapshotOf(*edited.GetLinkedText()), start);
        while (history.CanRedo())
            history.Redo();
        ASSERT_EQ(SnapshotOf(edited), end);
        ASSERT_EQ(SnapshotOf(*edited.GetLinkedText()), end);
    }
}

INSTANTIATE_TEST_SUITE_P(Tracking, RandomEditingTest, testing::Bool());

} // namespace
