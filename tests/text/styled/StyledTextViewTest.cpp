#include "core/errors/PWException.h"
#include "core/input/PWTextEvent.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "tests/core/support/NotificationLog.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/text/support/StyledTextTest.h"
#include "text/PWTemporaryStyledText.h"
#include "text/PWTextListener.h"
#include "text/PWTextUpdateBlocker.h"
#include "core/values/PWUUID.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/engine/PWEngineStartup.h"
#include "textengine/file/KeyCodecs.h"
#include "textengine/file/TextFile.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/model/Runs.h"

#include <array>
#include <fmt/format.h>
#include <future>

namespace {

const PWDocumentRangeSpec kWhole;

class CountingSurface : public PWPaintSurfaceImp {
public:
    explicit CountingSurface(const PWRect& rect) : PWPaintSurfaceImp(this, rect, {}, 1) {}
    void Invalidate(const PWRect&) override { ++invalidations; }

    int invalidations = 0;
};

class StyledTextViewTest : public StyledTextTest, public PWTextListener {
protected:
    StyledTextViewTest() { text.SetDisplay(PWPaintSurface(surface)); }
    void OnTextEvent(const PWTextEvent& event) override { events.push_back(event.GetFlags()); }

    std::shared_ptr<CountingSurface> surface = std::make_shared<CountingSurface>(PWRect::FromSize(0, 0, 1000, 120));
    std::vector<int> events;
};

TEST_F(StyledTextViewTest, OnlyTheOutermostUpdateRedraws) {
    text.EndUpdate(false);
    PWTextUpdateBlocker outer(text);
    surface->invalidations = 0;
    text.SetText("abc", kWhole);
    Type("d");
    EXPECT_EQ(surface->invalidations, 0);
    outer.End(true);
    EXPECT_GT(std::exchange(surface->invalidations, 0), 0);
    Type("e");
    EXPECT_GT(surface->invalidations, 0);
}

TEST_F(StyledTextViewTest, UpdatesAreCollectedForEachSurface) {
    EXPECT_EQ(text.HandleScrollRequest(TextUpdate::Text), 0) << "nobody listens";
    text.SetTextListener(this);
    text.HandleScrollRequest(TextUpdate::Text);
    text.HandleScrollRequest(TextUpdate::Selection);
    text.HandleScrollRequest(0, true);
    text.HandleScrollRequest(TextUpdate::Appearance);
    text.DetachDisplay();
    EXPECT_EQ(text.HandleScrollRequest(TextUpdate::Text), TextUpdate::Text);
    EXPECT_EQ(events, (std::vector<int>{3, TextUpdate::Appearance}));
}

TEST_F(StyledTextViewTest, ThePageIsCentredAtAnyZoom) {
    Fill("one\rtwo");
    text.SetCentrePageInView(true);
    text.SetZoomPercent(200);
    EXPECT_EQ(text.GetZoomPercent(), 200);
    EXPECT_EQ(text.GetPageAreaRect().x, 34);
    EXPECT_EQ(text.GetCharacterRect(4).GetTopLeft(), PWPoint(68, 24));
    EXPECT_EQ(text.OffsetAtPoint({68 + 15, 30}), 5);

    Select(4, 6);
    EXPECT_EQ(text.HitTest({75, 30}), PWStyledText::Hit::Selection);
    EXPECT_EQ(text.HitTest({75, 10}), PWStyledText::Hit::Text);
    EXPECT_EQ(text.HitTest({75, 300}), PWStyledText::Hit::Nothing);
    text.SetZoomPercent(300);
    EXPECT_EQ(text.GetPageAreaRect().x, 0);
}

TEST_F(StyledTextViewTest, TheViewFollowsTyping) {
    Type(std::string(30, '\r') + "end");
    EXPECT_TRUE(text.GetViewRect().Contains(text.GetCaretViewRect(pw::textinterface::range::SELECTION_START)));
    EXPECT_GT(text.GetVisibleRange().start, 15);
}

TEST_F(StyledTextViewTest, ThePartInViewIsFoundAgainOnlyWhenTheViewOrTheTextChanges) {
    std::string lines;
    for (int line = 0; line < 60; ++line)
        lines += fmt::format("line {:02}\r", line);
    Fill(lines);
    textengine::TextRecord& engine = text.EngineRef();
    int lookUps = 0;
    engine.hooks.pointToOffset = [&, found = engine.hooks.pointToOffset](textengine::TextRecord& record,
                                                                         textengine::Point point, bool floor,
                                                                         bool skipHidden) {
        ++lookUps;
        return found(record, point, floor, skipHidden);
    };
    const auto lookUpsFor = [&](auto&& change) {
        change();
        const int before = lookUps;
        const PWRange range = text.GetVisibleRange();
        EXPECT_EQ(text.GetVisibleRange(), range) << "asked twice";
        return std::pair(range, lookUps - before);
    };

    const auto [top, first] = lookUpsFor([] {});
    EXPECT_EQ(top.start, 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(lookUpsFor([] {}).second, 0) << "nothing changed";

    const auto [scrolled, afterScroll] = lookUpsFor([&] {
        Select(text.GetLength(), text.GetLength());
        text.FollowCaret();
    });
    EXPECT_GT(scrolled.start, 0);
    EXPECT_GT(afterScroll, 0);

    // Above the view, which stays where it was.
    const auto [typed, afterTyping] = lookUpsFor([&] { text.SetText("ab", PWRangeSpec(0, 0)); });
    EXPECT_EQ(typed.start, scrolled.start + 2);
    EXPECT_GT(afterTyping, 0);

    const auto [zoomed, afterZoom] = lookUpsFor([&] {
        Select(0, 0);
        text.FollowCaret();
        text.SetZoomPercent(50);
    });
    EXPECT_EQ(zoomed.start, 0);
    EXPECT_GT(zoomed.GetLength(), top.GetLength() + 2);
    EXPECT_GT(afterZoom, 0);
}

TEST_F(StyledTextViewTest, EachStepOfLeadingIsOnePoint) {
    Fill("one\rtwo\rthree");
    for (const auto& [leading, pitch] :
         {std::pair{DocumentLeading::Normal, 12}, {DocumentLeading::VeryTight, 10}, {DocumentLeading::Loose, 13}}) {
        text.SetDocumentLeading(leading);
        EXPECT_EQ(text.GetLineRectAt(8).y - text.GetLineRectAt(4).y, pitch);
        EXPECT_EQ(text.CopyRangeToTemporaryText(kWhole)->GetTextHeight(), 3 * pitch);
    }
}

TEST_F(StyledTextViewTest, TextWithoutAColourIsDrawnInTheTexts) {
    Fill("plain red");
    text.SetFontSpec(PWFontDesc::TextColor(palette::kPureRed), {6, 9});
    text.SetTextColor(PWColor::kWhite);
    text.SetZoomPercent(150);
    RecordingGraphics graphics;
    text.Draw(graphics, text.GetViewRect());
    ASSERT_TRUE(graphics.Drawn().FindRun("plain") && graphics.Drawn().FindRun("red"));
    EXPECT_EQ(graphics.Drawn().FindRun("plain")->color, PWColor::kWhite);
    EXPECT_EQ(graphics.Drawn().FindRun("red")->color, palette::kPureRed);
    EXPECT_EQ(graphics.GetZoomPercent(), 100);
}

TEST_F(StyledTextViewTest, EachRectangleOfAPaintDrawsTheLinesNearItAndNoneBetween) {
    constexpr std::string_view kLines = "zero\rone\rtwo\rthree\rfour\rfive\rsix\rseven\reight";
    Fill(kLines);
    const PWRect top = text.GetLineRectAt(0);
    const PWRect bottom = text.GetLineRectAt(static_cast<int>(kLines.find("eight")));
    ASSERT_GT(bottom.y, top.y + 6 * top.height);
    RecordingGraphics pieces;
    text.Draw(pieces, std::array{top, bottom});
    EXPECT_TRUE(pieces.Drawn().FindRun("zero") && pieces.Drawn().FindRun("eight"));
    EXPECT_FALSE(pieces.Drawn().FindRun("three") || pieces.Drawn().FindRun("four"));
    // The same two as one rectangle draw every line from the first to the last.
    RecordingGraphics whole;
    text.Draw(whole, PWRect(top.x, top.y, bottom.GetRight(), bottom.GetBottom()));
    EXPECT_TRUE(whole.Drawn().FindRun("zero") && whole.Drawn().FindRun("four") && whole.Drawn().FindRun("eight"));
}

TEST_F(StyledTextViewTest, AWavyLineIsDrawnOnlyWhereThePaintReachesAndItsPiecesMeet) {
    Fill("a wordthatisspeltwrongandrunslong here");
    PWFontDesc misspelt;
    misspelt.SetAdornmentStyle(PWFontSpec::kMisspeltAdornment);
    text.SetFontSpec(misspelt, {2, 33});
    const auto wavesWithin = [&](const PWRect& clip) {
        RecordingGraphics graphics;
        text.Draw(graphics, clip);
        std::vector<PWRectF> waves;
        for (const auto& shape : graphics.Drawn().shapes)
            if (shape.kind == RecordingGraphicsImp::ShapeKind::Line && shape.color == palette::kPureRed)
                waves.push_back(shape.bounds);
        return waves;
    };
    const PWRect view = text.GetViewRect();
    const std::vector<PWRectF> whole = wavesWithin(view);
    ASSERT_EQ(whole.size(), 1u);
    const double left = whole[0].x, right = whole[0].x + whole[0].width, trough = whole[0].y;
    constexpr double kHalfWave = 1.5;

    const int from = static_cast<int>(left + 40), to = static_cast<int>(left + 80);
    const std::vector<PWRectF> middle = wavesWithin(PWRect(from, view.GetTop(), to, view.GetBottom()));
    ASSERT_EQ(middle.size(), 1u);
    const double start = middle[0].x, end = middle[0].x + middle[0].width;
    // A few turns beyond the clip, so that the piece's rounded ends fall outside it.
    constexpr double kReach = 3 * kHalfWave;
    EXPECT_LE(start, from - 2 * kHalfWave);
    EXPECT_GT(start, from - kReach);
    EXPECT_GE(end, to + 2 * kHalfWave);
    EXPECT_LT(end, to + kReach);
    // On the turns of the whole wave, at the same depth, so that a piece painted later joins the rest.
    const double turns = (start - left) / kHalfWave;
    EXPECT_NEAR(turns, std::round(turns), 1e-6);
    EXPECT_DOUBLE_EQ(middle[0].y, std::lround(turns) % 2 == 0 ? trough : trough - 1.5);

    // A clip that ends at the word's end, and one just under the line that still takes its runs, draw the rest and
    // nothing.
    const std::vector<PWRectF> tail = wavesWithin(PWRect(to, view.GetTop(), view.GetRight(), view.GetBottom()));
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_DOUBLE_EQ(tail[0].x + tail[0].width, right);
    const int below = static_cast<int>(trough) + 2;
    EXPECT_TRUE(wavesWithin(PWRect(view.GetLeft(), below, view.GetRight(), below + 4)).empty());
}

using StyledTextLifeTest = StyledTextTest;

TEST_F(StyledTextLifeTest, ANewTextPostsNothingAndADeadOneFreesItsSockets) {
    const NotificationLog log{notifications::kTextChanged, notifications::kFontChanged};
    auto other = std::make_shared<PWStyledText>();
    EXPECT_TRUE(log.names.empty());
    PWSocket<PWStyledText> socket;
    socket.Attach(other);
    EXPECT_EQ(socket.GetPlug(), other);
    other.reset();
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(StyledTextLifeTest, ABorrowedEngineTextStaysItsOwners) {
    const textengine::TextRef shared = textengine::NewText(PWGetEngineGlobals());
    const PWTemporaryStyledText owner(shared);
    PWTemporaryStyledText(shared, true).SetText("abc", kWhole);
    EXPECT_EQ(PWStyledText::FromEngine(*shared), &owner);
    EXPECT_EQ(ContentOf(owner), "abc");
}

TEST_F(StyledTextLifeTest, ACopyHasTheSettingsAndItsFontsAreResolved) {
    Fill("abc");
    textengine::SetFontByName(text.EngineRef(), u"Courier", textengine::OffsetRange{0, 1}, textengine::DrawMode::None);
    text.SetDocumentLeading(DocumentLeading::Tight);
    text.GetSpellCheckData().ignoreAllWords = {"abc"};
    PWStyledText copy(text, false);
    EXPECT_EQ(ContentOf(copy), "abc");
    EXPECT_EQ(copy.GetFontDesc({0, 1}).GetName(), "Courier Penwick");
    EXPECT_EQ(copy.GetDocumentLeading(), DocumentLeading::Tight);
    EXPECT_TRUE(copy.GetSpellCheckData().ignoreAllWords.contains("abc"));
    EXPECT_NE(copy.GetUUID(), text.GetUUID());
}

TEST_F(StyledTextLifeTest, ACopyShowsAMissingFaceInItsStandInAndKeepsItsName) {
    Fill("abc");
    textengine::SetFontByName(text.EngineRef(), u"NoSuchFont", textengine::OffsetRange{0, 1},
                              textengine::DrawMode::None);
    PWStyledText copy(text, false);
    EXPECT_EQ(copy.GetFontDesc({0, 1}).GetName(), "Courier Penwick");
    const textengine::StyleRecord& style = textengine::GetStyleRecordAt(copy.EngineRef(), 0);
    EXPECT_EQ(textengine::GetFontRecord(copy.EngineRef(), style.fontIndex).name, u"NoSuchFont");
}

TEST_F(StyledTextLifeTest, ACopyIsWhatWritingTheTextAndReadingItBackMakes) {
    // Fields, a picture, tags, tracked changes, empty paragraphs, fonts, a paragraph format and a zoom.
    Fill("Scene\r\r\rafter\r");
    Select(2, 2);
    text.InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::PageNumber));
    Select(0, 0);
    text.InsertEmbeddedRef(PWEmbeddedHeaderObject(HeaderField::SceneNumber));
    Select(4, 4);
    text.InsertEmbeddedRef(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {50, 100}));
    textengine::SetFontByName(text.EngineRef(), u"Courier", textengine::OffsetRange{0, 3}, textengine::DrawMode::None);
    textengine::StyleRecord tagged;
    tagged[textengine::StyleAttribute::Tag] = 3;
    tagged[textengine::StyleAttribute::TrackedAddition] = 1;
    textengine::SetCharacterFormat(text.EngineRef(), textengine::OffsetRange{6, 8}, tagged,
                                   {textengine::FieldOf(textengine::StyleAttribute::Tag),
                                    textengine::FieldOf(textengine::StyleAttribute::TrackedAddition)},
                                   textengine::DrawMode::None);
    PWParagraphDesc format = PWParagraphDesc::Indents(0, 90, 522);
    format.SetAlignment(PWAlignment::Right);
    text.SetParagraphSpec(format, PWRangeSpec(0, 3));
    text.SetZoomPercent(150);

    const auto written = [](const PWStyledText& of) {
        PWMemObject memory;
        PWOStream{memory}.WriteObject(of);
        return std::string(memory.GetBytes());
    };
    PWTemporaryStyledText direct;
    PWTemporaryStyledText throughStream;
    direct.SetText("former", kWhole);
    throughStream.SetText("former", kWhole);
    ASSERT_TRUE(textengine::CopiesDirectly(direct.EngineRef(), text.EngineRef()));
    direct.CopyFrom(text);
    {
        PWMemObject memory;
        PWOStream{memory}.WriteObject(text);
        PWIStream{memory}.ReadObject(throughStream);
    }
    EXPECT_EQ(ContentOf(direct), ContentOf(text));
    EXPECT_EQ(written(direct), written(throughStream));
    EXPECT_EQ(direct.GetZoomPercent(), throughStream.GetZoomPercent());

    // Each copy has objects of its own: a field changed in one changes in no other.
    const auto records = [](const PWStyledText& of) {
        std::vector<const textengine::EmbedRecord*> found;
        for (const textengine::EmbedRecord* embed : textengine::codec::ListEmbeds(of.EngineRef()))
            found.push_back(embed);
        return found;
    };
    ASSERT_EQ(records(direct).size(), 3U);
    for (const textengine::EmbedRecord* record : records(direct))
        EXPECT_EQ(std::ranges::count(records(text), record), 0);
    PWEmbeddedRef::SetData(*direct.GetEmbedRefAt(0), PWEmbeddedHeaderObject(HeaderField::Date));
    EXPECT_EQ(PWEmbeddedHeaderObject(text.GetEmbedRefAt(0)).GetField(), HeaderField::SceneNumber);
    EXPECT_EQ(PWEmbeddedHeaderObject(direct.GetEmbedRefAt(0)).GetField(), HeaderField::Date);
}

TEST_F(StyledTextLifeTest, AStoredTextThatIsCutShortFailsAndLeavesNothing) {
    Fill(std::string(10'000, 'a'));
    PWMemObject stored;
    {
        PWOStream out(stored);
        text.Write(out);
    }
    stored.SetSize(stored.GetSize() * 3 / 4);
    PWIStream in(stored);
    EXPECT_THROW(text.Read(in), PWFileException);
    Type("b");
    EXPECT_EQ(Content(), "b");
}

TEST_F(StyledTextLifeTest, ALockedTextKeepsOtherThreadsOut) {
    const auto canLockElsewhere = [&] {
        return std::async(std::launch::async, [&] { return PWLockable::ScopedLock(text, 1, 2).IsLocked(); }).get();
    };
    {
        const PWLockable::ScopedLock lock(text);
        EXPECT_TRUE(PWLockable::ScopedLock(text, 0).IsLocked());
        EXPECT_FALSE(canLockElsewhere());
    }
    EXPECT_TRUE(canLockElsewhere());
}

} // namespace
