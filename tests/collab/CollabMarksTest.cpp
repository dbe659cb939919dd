#include "collab/text/PWCollabMarks.h"

#include "core/color/PWColor.h"
#include "tests/textengine/support/LayoutTest.h"
#include "textengine/device/Device.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/model/Runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using textengine::Rect;

/// Keeps what is filled, in canvas coordinates.
class FillCanvas final : public textengine::Canvas {
public:
    struct Fill {
        Rect rect;
        textengine::Color color;
    };

    [[nodiscard]] double GetScale() const override { return 1; }
    void SetScale(double) override {}
    [[nodiscard]] Rect GetClipBounds() const override { return {-1000, -1000, 10000, 10000}; }
    void WithClip(const Rect&, const std::function<void()>& paint) override { paint(); }
    void FillRect(const textengine::FineRect& rect, textengine::Color color) override {
        fills.push_back({{int(rect.top), int(rect.left), int(rect.bottom), int(rect.right)}, color});
    }
    void Hilite(const textengine::FineRect&, bool) override {}
    void DrawGlyphs(const PWFont&, textengine::Color, std::u16string_view, std::span<const double>, double) override {}
    [[nodiscard]] PWGraphics* GetGraphics() override { return nullptr; }

    std::vector<Fill> fills;
};

class CollabMarksTest : public textengine::LayoutTest {
protected:
    void SetUp() override {
        // Two lines of sixty characters and a third of ten.
        Fill(Repeated(u"x", 130));
        window = AttachWindow();
    }

    std::shared_ptr<PWSessionUser> AddUser(std::uint64_t id, const PWColor& colour,
                                           std::optional<std::pair<int, int>> selection) {
        auto user = std::make_shared<PWSessionUser>();
        user->sessionId = id;
        user->color = std::make_shared<PWColor>(colour);
        if (selection)
            user->cursors[0].range = {selection->first, selection->second};
        users[id] = user;
        return user;
    }

    /// Paints every line's marks as the engine's line hook would.
    std::vector<Rect> PaintMarks(std::uint64_t localId) {
        for (const textengine::Line& line : LinesOf(text)) {
            const textengine::ParRecord& paragraph = textengine::GetParRecordAt(text, line.begin);
            const textengine::StyleRecord& style = textengine::GetStyleRecordAt(text, line.begin);
            PWDrawCollabLineMarks(text, {canvas, line, paragraph, style, line.rect, {}}, users, localId);
        }
        std::vector<Rect> rects;
        for (const FillCanvas::Fill& fill : canvas.fills)
            rects.push_back(fill.rect);
        return rects;
    }

    [[nodiscard]] int Baseline(int line) { return LinesOf(text).at(line).Baseline(); }

    std::shared_ptr<textengine::RecordingWindow> window;
    FillCanvas canvas;
    PWSessionUsers users;
};

TEST_F(CollabMarksTest, TheCaretBarStandsLeftOfTheCaretInsideItsPageArea) {
    const textengine::StyleRecord& style = textengine::GetStyleRecordAt(text, 0);
    const int top = Baseline(0) - style.ascent;
    const int bottom = Baseline(0) + style.descent;

    textengine::SetSelectionRange(text, 5, 5);
    EXPECT_EQ(PWCollabCaretBar(text), (Rect{top, 35, bottom, 37}));
    // At the start of a line the bar would stick out of the page area by a point: it stays inside.
    textengine::SetSelectionRange(text, 0, 0);
    EXPECT_EQ(PWCollabCaretBar(text), (Rect{top, 0, bottom, 2}));

    const auto refused = [&](auto change) {
        change();
        const bool none = !PWCollabCaretBar(text).has_value();
        text.attributes.Clear(textengine::TextAttribute::NoCaret | textengine::TextAttribute::ForeignDevice |
                              textengine::TextAttribute::SharedDevice);
        text.attributes2.Clear(textengine::TextAttribute2::SettingSelection);
        text.device.window = window;
        return none;
    };
    EXPECT_TRUE(refused([&] { text.attributes.Set(textengine::TextAttribute::NoCaret); }));
    EXPECT_TRUE(refused([&] { text.attributes.Set(textengine::TextAttribute::ForeignDevice); }));
    EXPECT_TRUE(refused([&] { text.attributes.Set(textengine::TextAttribute::SharedDevice); }));
    EXPECT_TRUE(refused([&] { text.attributes2.Set(textengine::TextAttribute2::SettingSelection); }));
    EXPECT_TRUE(refused([&] { text.device.window = nullptr; }));
    EXPECT_FALSE(refused([] {}));
    EXPECT_FALSE(PWCanDrawCollabMarks(nullptr));
}

TEST_F(CollabMarksTest, TheCaretIsPaintedInTheWritersColourAtEightBitsAChannel) {
    textengine::SetSelectionRange(text, 5, 5);
    const Rect painted = PWDrawCollabCaret(text, canvas, {10, 20}, PWColor(0x12FF, 0x3400, 0xFFFF));
    ASSERT_EQ(canvas.fills.size(), 1U);
    EXPECT_EQ(canvas.fills[0].rect, textengine::OffsetRect(painted, {10, 20}));
    // 0x00BBGGRR: each channel divided by 257, the remainder dropped.
    EXPECT_EQ(textengine::ColorToRGB(canvas.fills[0].color), 0xFF3312U);

    // Outside a session the local writer has no colour of their own, which paints white.
    canvas.fills.clear();
    EXPECT_EQ(PWCollabCaretHook(text, canvas, {}), painted);
    ASSERT_EQ(canvas.fills.size(), 1U);
    EXPECT_EQ(textengine::ColorToRGB(canvas.fills[0].color), 0xFFFFFFU);

    // Through the engine: what the hook covered is what the text repaints when the caret moves.
    text.hooks.paintCaret = PWCollabCaretHook;
    text.attributes.Clear(textengine::TextAttribute::CaretInactive | textengine::TextAttribute::HiliteInactive);
    textengine::DrawToDevice(text, canvas, {.erase = false});
    EXPECT_EQ(text.selection.shownCaret, painted);
}

TEST_F(CollabMarksTest, OtherWritersAreMarkedOnTheLineOfTheirPosition) {
    AddUser(1, PWColor(0, 0, 0xFFFF), std::pair{3, 3});
    AddUser(2, PWColor(0xFFFF, 0, 0), std::pair{70, 100});
    AddUser(3, PWColor(0, 0xFFFF, 0), std::pair{130, 130});
    const auto silent = AddUser(4, PWColor(0, 0, 0), std::nullopt);

    // The local writer (1) has a caret of their own; the one who never selected (4) has no mark. Only where a
    // selection starts is marked, not what it covers.
    const std::vector<Rect> marks = PaintMarks(1);
    ASSERT_EQ(marks.size(), 2U);
    const int lineBottom = LinesOf(text)[1].rect.bottom;
    const Rect atSeventy{lineBottom - 12, 71, lineBottom, 73};
    EXPECT_TRUE(std::ranges::count(marks, atSeventy) == 1);
    const int lastBottom = LinesOf(text)[2].rect.bottom;
    EXPECT_TRUE(std::ranges::count(marks, Rect{lastBottom - 12, 71, lastBottom, 73}) == 1);

    // Asking for a writer without a selection gives them an empty one, and paints nothing.
    canvas.fills.clear();
    PWDrawCollabWriterMark(text, users, 4, canvas, {});
    PWDrawCollabWriterMark(text, users, 99, canvas, {});
    EXPECT_TRUE(canvas.fills.empty());
    ASSERT_TRUE(silent->cursors.contains(0));
    EXPECT_FALSE(silent->cursors.at(0).IsSet());

    // The mark is as high as the font's size, whatever the line's height.
    textengine::StyleRecord large;
    large.pointSize = 24 << 16;
    textengine::SetCharacterFormat(text, textengine::OffsetRange{70, 71}, large, {textengine::StyleField::PointSize},
                                   textengine::DrawMode::None);
    const std::optional<Rect> mark = PWCollabWriterMarkRect(text, 70);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Height(), 24);
    EXPECT_FALSE(PWCollabWriterMarkRect(text, 131));
    EXPECT_FALSE(PWCollabWriterMarkRect(text, -1));
}

} // namespace
