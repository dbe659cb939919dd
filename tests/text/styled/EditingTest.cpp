#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/text/support/StyledTextTest.h"
#include "text/PWTextRange.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/engine/PWParagraphRunWalk.h"
#include "text/scraps/PWEngineScrapText.h"
#include "text/styled/PWStyledTextDelegate.h"

namespace {

using EditingTest = StyledTextTest;
using enum WalkDirection;

const PWDocumentRangeSpec kWhole;

/// An object that exports as a word.
class Label : public PWEmbeddedRef {
public:
    explicit Label(textengine::EmbedRef record) : PWEmbeddedRef(std::move(record)) {}
    Label() : PWEmbeddedRef(EmbedKind::ScriptNote) {
        RegisterKind(GetKind(), [](PWStyledText*, const auto& record) { return std::make_unique<Label>(record); });
    }
    std::string GetExportText(EmbedExportMode) const override { return "label"; }
};

TEST_F(EditingTest, DeletingSparesTheMarkOfAParagraphThatStays) {
    Fill("one\rtwo\rthree");
    Select(2, 5);
    const NotificationLog log{notifications::kSelectionChanged, notifications::kTextChanged};
    EXPECT_EQ(text.DeleteText({1, 8}), 6);
    EXPECT_EQ(Content(), "o\rthree");
    EXPECT_EQ(log.names.front(), "Selection Changed");
    text.DeleteText({0, 2});
    EXPECT_EQ(Content(), "three");

    Fill("one\rtwo");
    text.SetText("X", {1, 4});
    EXPECT_EQ(Content(), "oX\rtwo");
}

TEST_F(EditingTest, ADelegateHasTheLastWordOnADeletion) {
    Fill("abcdef");
    auto delegate = std::make_shared<PWStyledTextDelegate>();
    delegate->willDelete = [](PWStyledText&, PWRange& range) { ++range.end; };
    text.SetDelegate(delegate);
    text.DeleteText({1, 1});
    delegate.reset();
    text.DeleteText({1, 1});
    EXPECT_EQ(Content(), "acdef");
}

TEST_F(EditingTest, AReplacementCanKeepTheLookButNotTheWavyLine) {
    Fill("a wrod “here”");
    PWFontDesc format = PWFontDesc::StyleOn(PWStyleBits::Bold);
    format.SetAdornmentStyle(PWFontSpec::kMisspeltAdornment);
    text.SetFontSpec(format, {2, 6});
    text.GetSpellCheckData().ignoredRanges.Insert({8, 12});
    text.SetText("words", {2, 6}, true);
    EXPECT_EQ(Selection(), PWRange(7, 7));
    EXPECT_TRUE(text.GetFontDesc({2, 7}).HasStyle(PWStyleBits::Bold));
    EXPECT_EQ(text.GetFontDesc({2, 7}).GetAdornmentStyle(), 0);
    EXPECT_TRUE(text.GetSpellCheckData().ignoredRanges.Contains({9, 13}));

    text.StraightenQuotes({7, text.GetLength()});
    EXPECT_EQ(Content(), "a words \"here\"");
}

TEST_F(EditingTest, APastedWordFitsInWithSpaces) {
    const auto source = MakeText("one two three\r");
    struct Case {
        PWRange copied;
        PWRange target;
        std::string result;
    };
    for (const auto& [copied, target, result] : std::vector<Case>{
             {{4, 7}, {1, 1}, "a two b cd\ref"},
             {{4, 7}, {3, 3}, "ab two cd\ref"},
             {{5, 6}, {1, 1}, "awb cd\ref"},
             {{4, 7}, {0, 6}, "two\ref"},
             {{0, 14}, {0, 6}, "one two three\ref"},
         }) {
        Fill("ab cd\ref");
        text.PasteScrap(*source->CopyToScrap(copied), target);
        EXPECT_EQ(Content(), result);
    }
}

TEST_F(EditingTest, DroppedDataIsInsertedInItsBestForm) {
    const auto source = MakeText("bold");
    source->SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), kWhole);
    PWMemObjectMap items;
    EXPECT_EQ(text.InsertDataItems(items, 0), PWRange(0, 0));
    PWOStream{*(items[datatypes::kPlainText] = std::make_unique<PWMemObject>())} << "plain ";
    EXPECT_EQ(text.InsertDataItems(items, 0), PWRange(0, 6));
    PWOStream{*(items[datatypes::kScrap] = std::make_unique<PWMemObject>())}.WriteObject(*source->CopyToScrap(kWhole));
    EXPECT_EQ(text.InsertDataItems(items, 6), PWRange(6, 10));
    EXPECT_EQ(Content(), "plain bold");
    EXPECT_TRUE(text.GetFontDesc({6, 10}).HasStyle(PWStyleBits::Bold));
}

TEST_F(EditingTest, ObjectsAreToldFromTheWritersOwnBrackets) {
    Fill("[] a b");
    text.InsertEmbeddedRefAt(Label(), PWRangeSpec(4));
    text.InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::Date), PWRangeSpec(8));
    EXPECT_EQ(Content(), "[] a[] b[]");
    EXPECT_EQ(text.GetText(kWhole, kWithoutEmbeds), "[] a b");
    EXPECT_EQ(text.GetText(kWhole, {.embedText = EmbedExportMode::Bracketed}), "[] a[label] b");
    EXPECT_EQ(text.GetText(kWhole, {.embedText = EmbedExportMode::Plain}), "[] alabel b");
    const PWAttributedString attributed = text.GetAttributedText();
    EXPECT_EQ(attributed.GetText(), "[] a b");
    EXPECT_EQ(attributed.GetAttr().back().first, PWRange(4, 6));
}

TEST_F(EditingTest, AnObjectReplacesOnlyTheSelectionThatItIsPutAt) {
    Fill("abcdef");
    Select(0, 2);
    text.InsertEmbeddedRefAt(Label(), PWRangeSpec(4));
    EXPECT_EQ(Content(), "abcd[]ef");
    Select(0, 2);
    text.InsertEmbeddedRef(Label());
    EXPECT_EQ(Content(), "[]cd[]ef");
    text.DeleteText({3, 5});
    EXPECT_EQ(Content(), "[]cef");
}

TEST_F(EditingTest, ObjectsAreFoundBothWays) {
    Fill("ab");
    text.InsertEmbeddedRefAt(PWEmbeddedHeaderObject(HeaderField::Date), PWRangeSpec(1));
    text.InsertEmbeddedRefAt(Label(), PWRangeSpec(3));
    text.InsertEmbeddedRefAt(Label(), PWRangeSpec(6));
    for (const auto& [direction, expected] : {std::pair{Forward, std::vector{1, 3, 6}}, {Backward, {6, 3, 1}}}) {
        std::vector<int> offsets;
        text.ForEachEmbeddedRef(direction, kWhole, [&](const PWEmbeddedRef&, int at) { offsets.push_back(at); });
        EXPECT_EQ(offsets, expected);
    }
    int offset = text.GetLength();
    EXPECT_TRUE(text.FindEmbeddedRefFrom(offset, EmbedKind::HeaderField, Backward).IsValid());
    EXPECT_EQ(offset, 1);
    EXPECT_FALSE(text.FindEmbeddedRefFrom(offset, EmbedKind::Image).IsValid());
    EXPECT_EQ(offset, text.GetLength());
    EXPECT_TRUE(text.HasEmbedAtEnd({0, 8}));
    EXPECT_FALSE(text.HasEmbedAtEnd({0, 5}));
    EXPECT_FALSE(text.GetEmbedRefAt(8));
}

TEST_F(EditingTest, HiddenPicturesTakeNoRoom) {
    Fill("a");
    text.InsertEmbeddedRef(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {50, 100}));
    Type("b");
    EXPECT_GE(text.GetTextHeight(), 100);
    text.SetVisibleArea(kPage);
    EXPECT_EQ(text.GetEmbeddedRefAtPoint({30, 50}).GetKind(), EmbedKind::Image);
    text.SetShowImages(false);
    EXPECT_EQ(text.GetTextHeight(), 12);
    EXPECT_EQ(text.GetLineRectAt(0).width, 14);
}

TEST_F(EditingTest, Sentences) {
    Fill("Hé left... then came. Then?! She\rstayed.");
    EXPECT_EQ(text.GetSentence(12).GetText(), "Hé left... then came.");
    EXPECT_EQ(text.GetSentence(12).GetRange(), PWRange(0, 21));
    EXPECT_EQ(text.GetSentenceEnd(0), 22);
    EXPECT_EQ(text.GetSentence(27).GetText(), "Then?!");
    EXPECT_EQ(text.GetSentence(99).GetText(), "stayed.");
    EXPECT_EQ(PWSentence("né. \r", 10).GetTrimmedRange(), PWRange(10, 13));
    EXPECT_EQ(text.GetCharacterAt(text.GetLength()), u' ');
}

TEST_F(EditingTest, ParagraphWalks) {
    Fill("one\rtwo\rthree");
    using Ranges = std::vector<PWRange>;
    const auto walk = [&](WalkDirection direction, const PWRangeSpec& range) {
        Ranges visited;
        text.ForEachInRange(direction, range, [&](const PWRange& paragraph) {
            visited.push_back(paragraph);
            return PWVisitorStatus::Continue;
        });
        return visited;
    };
    EXPECT_EQ(walk(Forward, {2, 8}), (Ranges{{0, 4}, {4, 8}}));
    EXPECT_EQ(walk(Backward, {4, 13}), (Ranges{{8, 13}, {4, 8}}));
    EXPECT_EQ(walk(Forward, PWRangeSpec(13)), (Ranges{{8, 13}}));
    EXPECT_EQ(text.GetParagraphRangeByNumber(2), PWRange(8, 13));
    EXPECT_TRUE(text.GetParagraphRangeByNumber(3).IsNull());

    PWParagraphIterator paragraph = text.GetParagraphIteratorAt(PWTextPosition(0));
    EXPECT_EQ(*paragraph.PostIncrement(), PWRange(0, 4));
    EXPECT_EQ(pw::textinterface::CountParagraphs(paragraph, text.GetParagraphEndIterator()), 2);
    EXPECT_EQ(paragraph, text.GetParagraphEndIterator());

    Fill("one\r");
    EXPECT_EQ(walk(Forward, kWhole), (Ranges{{0, 4}, {4, 4}}));
}

TEST_F(EditingTest, ABoundRangeAnswersForItsParagraphs) {
    Fill("one\rtwo\rthree");
    const PWTextRange middle(text, PWRangeSpec(PWRange(2, 4, true)));
    EXPECT_EQ(middle.GetRange(), PWRange(2, 4));
    EXPECT_FALSE(middle.GetRange().flag);
    EXPECT_TRUE(middle.EndsWithReturn());
    EXPECT_FALSE(middle.StartsWithReturn());
    EXPECT_EQ(middle.GetStartParagraphRange(), PWRange(0, 4));
    EXPECT_EQ(middle.GetEndParagraphRange(), PWRange(4, 8));
    EXPECT_FALSE(middle.EndParagraphIsLast());
    EXPECT_TRUE(PWTextRange(text, PWRangeSpec(10, 13)).EndParagraphIsLast());
    EXPECT_FALSE(PWTextRange(text, PWRangeSpec(3)).EndsWithReturn());

    Select(4, 8);
    EXPECT_EQ(PWTextRange(text).GetRange(), PWRange(4, 8));
    EXPECT_TRUE(PWTextRange(text).EndsWithReturn());
}

TEST_F(EditingTest, TheCaretLeavesHiddenParagraphsAtTheEnd) {
    Fill("one\rtwo\rthree");
    PWParagraphDesc hideable;
    hideable.SetCanHide(true);
    text.SetParagraphSpec(hideable, {4, 13});
    EXPECT_EQ(PWMoveCaretBeforeMarkedRuns(text), 13);
    text.SetShowHiddenText(false);
    EXPECT_EQ(Selection(), PWRange(3, 3));
}

} // namespace
