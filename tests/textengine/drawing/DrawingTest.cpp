#include "textengine/drawing/Drawing.h"

#include "tests/platform/support/RecordingGraphics.h"
#include "tests/textengine/support/LayoutTest.h"
#include "textengine/device/GraphicsCanvas.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/drawing/ShapeDrawing.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/view/Coordinates.h"
#include "textengine/view/Scrolling.h"

namespace textengine {
namespace {

using Texts = std::vector<std::string>;

class DrawingTest : public LayoutTest {
protected:
    RecordingGraphics graphics;
    RecordingGraphicsImp& drawn = graphics.Drawn();
    GraphicsCanvas canvas{graphics};
};

/// Notes each narrowing of the clip, and paints through another canvas.
class ClipNotingCanvas final : public Canvas {
public:
    explicit ClipNotingCanvas(Canvas& inner) : mInner(inner) {}

    [[nodiscard]] double GetScale() const override { return mInner.GetScale(); }
    void SetScale(double scale) override { mInner.SetScale(scale); }
    [[nodiscard]] Rect GetClipBounds() const override { return mInner.GetClipBounds(); }
    void WithClip(const Rect& rect, const std::function<void()>& paint) override {
        clips.push_back(rect);
        mInner.WithClip(rect, paint);
    }
    void FillRect(const FineRect& rect, Color color) override { mInner.FillRect(rect, color); }
    void Hilite(const FineRect& rect, bool active) override { mInner.Hilite(rect, active); }
    void DrawGlyphs(const PWFont& font, Color color, std::u16string_view characters, std::span<const double> lefts,
                    double baseline) override {
        mInner.DrawGlyphs(font, color, characters, lefts, baseline);
    }
    [[nodiscard]] PWGraphics* GetGraphics() override { return mInner.GetGraphics(); }

    std::vector<Rect> clips;

private:
    Canvas& mInner;
};

TEST_F(DrawingTest, PaintsOnlyWhatShowsScrolledAndZoomed) {
    Fill(Repeated(u"filler\r", 54 * 30) + u"Here we are\r" + Repeated(u"filler\r", 200));
    SetAttribute(text, OffsetRange{7 * 54 * 30 + 5, 7 * 54 * 30 + 7}, StyleAttribute::AllCaps);
    SetScaling(text, {{}, ScaleWord(200, 100)});
    ScrollByDeltas(text, 0, -648 * 30, DrawMode::None);
    std::vector<int> pages;
    text.hooks.drawPage = [&](TextRecord& owner, const PageDrawing& page) {
        EXPECT_EQ(GetGraphics(owner)->GetZoomPercent(), 200);
        pages.push_back(page.page);
    };
    DrawToDevice(text, canvas);

    ASSERT_TRUE(drawn.FindRun("WE"));
    EXPECT_NEAR(drawn.FindRun("WE")->origin.x, 2 * 5 * 7.2, 1e-6);
    EXPECT_NEAR(drawn.FindRun("WE")->origin.y, 2 * (12 - GetLine(text, 0).descent), 1e-6);
    EXPECT_LT(drawn.runs.size(), 36U);
    EXPECT_EQ(pages.back(), 30);
    EXPECT_EQ(graphics.GetZoomPercent(), 100);
}

TEST_F(DrawingTest, WithoutACanvasADrawRequestInvalidates) {
    const auto window = AttachWindow();
    InsertText(text, u"quiet");
    EXPECT_TRUE(window->invalidated.empty());
    DrawRangeLines(text, 0, -1, DrawMode::Best);
    EXPECT_EQ(window->invalidated.at(0), kPage);
    window->invalidated.clear();
    DrawToDevice(text, canvas);
    EXPECT_TRUE(window->invalidated.empty());
}

TEST_F(DrawingTest, NewProceduresAreDrawnEvenWithoutNewLines) {
    InsertText(text, u"quiet");
    const auto window = AttachWindow();
    ReplaceMatchingStyleProcs(text, globals.defaultStyle.procs, {}, {}, false, DrawMode::Best);
    EXPECT_FALSE(window->invalidated.empty());
    window->invalidated.clear();
    ReplaceMatchingStyles(text, globals.defaultParagraph.procs, {}, {}, {}, false, DrawMode::Best);
    EXPECT_FALSE(window->invalidated.empty());
    window->invalidated.clear();
    ReplaceMatchingStyles(text, globals.defaultParagraph.procs, {}, {}, {}, false, DrawMode::None);
    EXPECT_TRUE(window->invalidated.empty());
}

TEST_F(DrawingTest, PrintsPageByPageWithoutRepeatingALineOrShowingTheSelection) {
    Fill(u"one\rtwo\fthree\rfour\rfive");
    SetSelectionRange(text, 0, 5);
    text.attributes.Set(TextAttribute::ShowInvisibles);
    EXPECT_EQ(DrawIntoDevice(text, &canvas, 8, {72, 50, 720, 482}), 0);
    EXPECT_EQ(drawn.GetTexts(), (Texts{"three", "four", "five"}));
    EXPECT_EQ(drawn.runs[0].origin, (PWPointF{50, 84.0 - GetLine(text, 0).descent}));
    EXPECT_TRUE(drawn.shapes.empty());

    Unpaginate();
    const Rect twoLines{0, 0, 30, 432};
    EXPECT_EQ(CountPages(text, twoLines), 3);
    EXPECT_EQ(SkipPages(text, 3, twoLines), 19);
}

TEST_F(DrawingTest, LeavesTheExclusionAreaUnpainted) {
    const Rect hole{100, 100, 200, 200};
    const Shape exclusion(hole);
    SetAreas(text, {.exclusion = &exclusion});
    int painted = 0;
    text.hooks.drawPage = [&](TextRecord&, const PageDrawing& page) {
        const Rect clip = page.canvas.GetClipBounds();
        EXPECT_FALSE(SectRect(clip, hole));
        painted += clip.Width() * clip.Height();
    };
    DrawToDevice(text, canvas);
    EXPECT_EQ(painted, kPage.Width() * kPage.Height() - hole.Width() * hole.Height());
}

TEST_F(DrawingTest, ALineTallerThanItsPageStopsAtTheMargins) {
    text.hooks.pageMargins = [](TextRecord&, int) { return Rect{36, 0, 24, 0}; };
    Fill(u"a\rb\rc");
    Format({2, 3}, {.atLeastHeight = 700});
    ASSERT_EQ(GetLine(text, 2).rect.top, 648 + 36);
    const auto bands = [](const std::vector<Rect>& clips) {
        std::vector<std::pair<int, int>> tops;
        for (const Rect& clip : clips) {
            tops.emplace_back(clip.top, clip.bottom);
        }
        return tops;
    };
    using Bands = std::vector<std::pair<int, int>>;

    ScrollByDeltas(text, 0, -648, DrawMode::None);
    ClipNotingCanvas screen(canvas);
    DrawToDevice(text, screen);
    EXPECT_EQ(bands(screen.clips), (Bands{{0, 648}, {36, 624}}));
    ASSERT_TRUE(drawn.FindRun("b"));

    ClipNotingCanvas printer(canvas);
    DrawPageIntoDevice(text, printer, 1, {100, 0, 748, 432});
    DrawPageIntoDevice(text, printer, 2, {100, 0, 748, 432});
    EXPECT_EQ(bands(printer.clips), (Bands{{136, 724}}));
}

TEST_F(DrawingTest, ClearsWhatAShapeHasInsideTheClip) {
    std::vector<Rect> cleared;
    text.hooks.erasePage = [&](TextRecord&, const PageDrawing& page) { cleared.push_back(page.rect); };
    const Shape shape({Rect{0, 0, 10, 50}, Rect{20, 0, 30, 50}, Rect{40, 0, 50, 50}});
    DrawShape(text, canvas, shape, {100, 0}, Rect{25, 0, 60, 40});
    EXPECT_EQ(cleared, (std::vector{Rect{125, 0, 130, 40}, Rect{140, 0, 150, 40}}));
}

TEST_F(DrawingTest, ShowsSymbolsForInvisibleCharactersOnRequest) {
    Fill(u"a b\tc\r");
    DrawToDevice(text, canvas);
    EXPECT_FALSE(drawn.FindRun("\u00B6"));

    text.attributes.Set(TextAttribute::ShowInvisibles);
    DrawToDevice(text, canvas);
    for (const auto& [symbol, left] : {std::pair{".", 7.2}, {"\u2022", 21.6}, {"\u00B6", 31.2}, {"\u00B5", 0.0}}) {
        ASSERT_TRUE(drawn.FindRun(symbol)) << symbol;
        EXPECT_NEAR(drawn.FindRun(symbol)->origin.x, left, 1e-6) << symbol;
    }

    Fill(u"a\u3000b\u00A0c");
    drawn.runs.clear();
    DrawToDevice(text, canvas);
    std::vector<double> dots;
    for (const RecordingGraphicsImp::Run& run : drawn.runs) {
        if (run.text == ".") {
            dots.push_back(run.origin.x);
        }
    }
    ASSERT_EQ(dots.size(), 1U) << "an ideographic space is a blank, a no-break space is not";
    EXPECT_NEAR(dots.front(), 7.2, 1e-6);
}

TEST_F(DrawingTest, ABlinkingStyleIsRepaintedAndGoesDarkOnScreenOnly) {
    Fill(u"steady blink");
    const auto window = AttachWindow();
    text.hooks.blink(text, true);
    EXPECT_TRUE(window->invalidated.empty());
    SetAttribute(text, OffsetRange{7, 12}, StyleAttribute::Blink);
    text.hooks.blink(text, true);
    EXPECT_FALSE(window->invalidated.empty());

    text.selection.blinkingStylesLit = false;
    DrawToDevice(text, canvas);
    EXPECT_TRUE(drawn.FindRun("steady"));
    EXPECT_FALSE(drawn.FindRun("blink"));
    DrawIntoDevice(text, &canvas, 0, kPage);
    EXPECT_TRUE(drawn.FindRun("blink"));
}

TEST_F(DrawingTest, AFailureWhileDrawingLeavesTheTextAsItWas) {
    Fill(u"text");
    const TextAttributes attributes = text.attributes;
    text.hooks.drawPage = [](TextRecord&, const PageDrawing&) { throw std::runtime_error("out of paper"); };
    EXPECT_THROW(DrawIntoDevice(text, &canvas, 0, kPage), std::runtime_error);
    EXPECT_THROW(DrawPageToDevice(text, canvas, kPage, Rect{0, 0, 100, 100}), std::runtime_error);
    EXPECT_EQ(text.device.canvas, nullptr);
    EXPECT_EQ(text.attributes, attributes);
    EXPECT_EQ(text.pageArea, Shape(kPage));
}

TEST_F(DrawingTest, MarksAndAPaintedCaretAreTheOwnersOnScreenAndNeverPrinted) {
    Fill(u"one\rtwo\rthree");
    SetSelectionRange(text, 5, 5);
    text.attributes.Clear(TextAttribute::CaretInactive | TextAttribute::HiliteInactive | TextAttribute::NoCaret);
    std::vector<OffsetRange> marked;
    text.hooks.markLine = [&](TextRecord&, const LineDrawing& drawing) {
        marked.push_back({drawing.line.begin, drawing.line.end});
    };
    const Rect bar{12, 8, 24, 10};
    int caretsPainted = 0;
    text.hooks.paintCaret = [&](TextRecord&, Canvas&, Point) {
        ++caretsPainted;
        return bar;
    };

    // The owner's caret stays on screen through the dark half of a blink, and the engine repaints what it covered.
    text.selection.caretLit = false;
    DrawToDevice(text, canvas);
    EXPECT_EQ(caretsPainted, 1);
    EXPECT_EQ(text.selection.shownCaret, bar);
    EXPECT_EQ(marked, (std::vector<OffsetRange>{{0, 4}, {4, 8}, {8, 13}}));

    marked.clear();
    DrawIntoDevice(text, &canvas, 0, kPage);
    DrawPageToDevice(text, canvas, kPage);
    EXPECT_TRUE(marked.empty());
    EXPECT_EQ(caretsPainted, 1);

    // Without the hooks the engine's own caret blinks, and a dark caret paints nothing.
    text.hooks.paintCaret = nullptr;
    text.hooks.markLine = nullptr;
    drawn.shapes.clear();
    DrawToDevice(text, canvas, {.erase = false});
    EXPECT_TRUE(drawn.shapes.empty());
}

TEST_F(DrawingTest, ACaretCutByTheTopOfTheViewIsPaintedOnlyWhereItsBlinkRepaints) {
    Unpaginate();
    Fill(Repeated(u"line\r", 200));
    SetSelectionRange(text, 7, 7);
    text.attributes.Clear(TextAttribute::CaretInactive | TextAttribute::HiliteInactive | TextAttribute::NoCaret);
    const auto window = AttachWindow();
    // The caret's line starts above the view.
    ScrollByDeltas(text, 0, -16, DrawMode::None);
    text.selection.caretLit = true;
    DrawToDevice(text, canvas);
    const Rect shown = text.selection.shownCaret;
    ASSERT_FALSE(IsEmptyRect(shown));
    EXPECT_EQ(SectRect(shown, GetVisibleTextRect(text)), shown);

    // Its dark half repaints the caret that was shown, and so all that was painted.
    window->invalidated.clear();
    InvalidateArea(text, shown);
    ASSERT_EQ(window->invalidated.size(), 1U);
    const Rect painted = TextToDeviceRect(text, shown);
    EXPECT_EQ(SectRect(window->invalidated[0], painted), painted);
}

} // namespace
} // namespace textengine
