#include "textengine/objects/Embeds.h"

#include "tests/textengine/support/EngineTest.h"
#include "textengine/device/Canvas.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Undo.h"
#include "textengine/file/Encoding.h"
#include "textengine/layout/Layout.h"
#include "textengine/objects/NumberedEmbeds.h"
#include "textengine/objects/Picture.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

class EmbedsTest : public EngineTest {
protected:
    EmbedRef Insert(EmbedFlags flags = {}, EmbedHandler handler = nullptr) {
        const EmbedRef embed = NewEmbedRef({.kind = EmbedKind::Rectangle, .flags = flags, .bounds = {0, 0, 30, 50}});
        return InsertEmbedRef(text, embed, kAtSelection, {.handler = handler}, DrawMode::None);
    }
};

TEST_F(EmbedsTest, ARecordIsFilledFromItsSource) {
    const EmbedRef embed =
        NewEmbedRef({.kind = EmbedKind::RoundRectangle, .bounds = {10, 10, 110, 60}, .descent = 21 * kFixedOne});
    EXPECT_EQ(std::tuple(embed->width, embed->height, embed->descent, embed->kindValue), std::tuple(50, 100, 21, 16));
    EXPECT_THROW((void)NewEmbedRef({.kind = EmbedKind::Bitmap, .data = ByteRef(10)}), Failure);
}

TEST_F(EmbedsTest, AnObjectIsOneCharacterOfItsOwnSize) {
    InsertText(text, u"abcde");
    const EmbedRef embed = Insert();
    EXPECT_EQ(GetSelection(text), (OffsetRange{7, 7}));
    InsertText(text, u"f");
    InsertText(text, u"g", 7);
    EXPECT_EQ(LocateStyleRun(text, 5).range, (OffsetRange{5, 7}));
    EXPECT_EQ(GetEmbedBox(text, *embed, 5), (Rect{1, 37, 31, 87}));
    EXPECT_EQ(FindEmbedAt(text, {20, 80}).offset, 5);
    EXPECT_FALSE(FindEmbedAt(text, {20, 10}));

    SetEmbedBounds(text, *embed, 5, Rect{0, 0, 100, 50}, {}, DrawMode::None);
    EXPECT_EQ(GetLine(text, 0).Baseline(), 101);
    TrackMouseSelection(text, {20, 80}, MousePhase::Down);
    TrackMouseSelection(text, {20, 80}, MousePhase::Up);
    EXPECT_EQ(GetSelection(text), (OffsetRange{5, 7}));
    InsertText(text, u"\b", kAtSelection, InsertMode::ImmediateKeys);
    InsertText(text, u"h");
    EXPECT_EQ(Content(text), u"abcdehgf");
    EXPECT_FALSE(FindNextEmbed(text, 0));
}

TEST_F(EmbedsTest, ObjectsAreFoundAndResizedByTheirNumber) {
    const EmbedRef first = Insert();
    Insert();
    const OffsetRange all{0, text.size};
    EXPECT_TRUE(SetEmbedBoundsAt(text, 2, all, Rect{0, 0, 30, 80}, 5, DrawMode::None));
    EXPECT_FALSE(SetEmbedBoundsAt(text, 3, all, Rect{0, 0, 1, 1}, {}, DrawMode::None));
    EXPECT_EQ(first->width, 50);
    const EmbedPlace place = GetEmbedRectAt(text, 2, all).value();
    EXPECT_EQ(std::tuple(place.offset, place.box.Width(), place.descent), std::tuple(2, 80, 5));
    EXPECT_FALSE(GetEmbedRectAt(text, 3, all));
}

TEST_F(EmbedsTest, ASharedObjectIsRescaledOnce) {
    const EmbedRef shared = Insert(EmbedFlag::ShareIdentical);
    Insert(EmbedFlag::ShareIdentical);
    RescaleText(text, 2, 1, true);
    EXPECT_EQ(std::tuple(shared->width, shared->height), std::tuple(100, 60));
    EXPECT_EQ(GetLine(text, 0).Baseline(), 62);
}

TEST_F(EmbedsTest, AStringIsAsWideAsItsText) {
    const EmbedRef embed = NewEmbedRef({.kind = EmbedKind::String, .data = ByteRef(BytesFromUnits(u"12345"))});
    InsertEmbedRef(text, embed, 0, {}, DrawMode::None);
    EXPECT_EQ(GetLine(text, 0).rect.Width(), 36);
}

TEST_F(EmbedsTest, ACaretCountsTheObjectOfTheStyleItWouldType) {
    InsertText(text, u"ab");
    InsertEmbedRef(text, NewEmbedRef({.kind = EmbedKind::String, .data = ByteRef(BytesFromUnits(u"x"))}), 1, {},
                   DrawMode::None);
    EXPECT_EQ(CountObjectRuns(text, OffsetRange{0, text.size}), 1);
    SetCaretOffset(text, 3);
    EXPECT_EQ(CountObjectRuns(text, kSelection), 0) << "what follows an object is typed as text";
    ApplyStyleInfo(text, kSelection, GetStyleRecordAt(text, 1), StyleMask::All(), DrawMode::None);
    EXPECT_EQ(CountObjectRuns(text, kSelection), 1);
    EXPECT_EQ(CountObjectRuns(text, OffsetRange{3, 3}), 0);
}

TEST_F(EmbedsTest, NeighboursStayApartWhetherTheyShareARecordOrNot) {
    EXPECT_EQ(Insert(EmbedFlag::ShareIdentical), Insert(EmbedFlag::ShareIdentical));
    const EmbedRef own = Insert(EmbedFlag::CopyRecord);
    PasteRef(text, *CopyRangeToRef(text, OffsetRange{2, 6}), 2, false, DrawMode::None);

    const std::vector<FoundEmbed> found = GetEmbedsInRange(text, OffsetRange{0, text.size});
    ASSERT_EQ(found.size(), 5U);
    EXPECT_EQ(found[1].embed, found[0].embed);
    EXPECT_NE(found[2].embed, own);
    EXPECT_EQ(GetEmbedIndex(text, GetStyleRecordAt(text, 8)), 5);
}

TEST_F(EmbedsTest, AnObjectIsDisposedOfOnlyWhenUndoCanNoLongerBringItBack) {
    static int disposed;
    disposed = 0;
    Insert({}, [](EmbedRecord&, EmbedCall& call) { return disposed += call.verb == EmbedVerb::Dispose; });
    UndoRef undo = PrepareUndo(text, UndoVerb::Delete, {.range = OffsetRange{0, 2}});
    DeleteSelection(text, OffsetRange{0, 2});
    EXPECT_FALSE(GetStyleRecordAt(text, 0).embed) << "an emptied text is no object";
    EXPECT_EQ(disposed, 0);
    undo.reset();
    EXPECT_EQ(disposed, 1);
}

/// Notes the thinnest side of every rectangle that is filled.
class FrameNotingCanvas final : public Canvas {
public:
    [[nodiscard]] double GetScale() const override { return 1; }
    void SetScale(double) override {}
    [[nodiscard]] Rect GetClipBounds() const override { return {0, 0, 1000, 1000}; }
    void WithClip(const Rect&, const std::function<void()>& paint) override { paint(); }
    void FillRect(const FineRect& rect, Color) override {
        sides.push_back(std::min(rect.bottom - rect.top, rect.right - rect.left));
    }
    void Hilite(const FineRect&, bool) override {}
    void DrawGlyphs(const PWFont&, Color, std::u16string_view, std::span<const double>, double) override {}
    [[nodiscard]] PWGraphics* GetGraphics() override { return nullptr; }

    std::vector<double> sides;
};

TEST(PictureTest, OnlyFramesThatAskForItTakeThePenSize) {
    const PictureItem pen{.kind = PictureItemKind::PenSize, .hasData = true, .number = 3};
    const PictureItem fine{.rect = {0, 0, 10, 10}};
    PictureItem thick = fine;
    thick.flags = Flags<PictureItemFlag>::FromBits(1);
    FrameNotingCanvas canvas;
    DrawPicture(canvas, {.width = 10, .height = 10, .items = {pen, fine, thick}}, {0, 0, 10, 10});
    EXPECT_EQ(canvas.sides, (std::vector<double>{1, 1, 1, 1, 3, 3, 3, 3}));
}

TEST(PictureTest, ItemsScaleUnlessTheyArePinned) {
    const Picture picture{.width = 10, .height = 10};
    const Rect target{100, 100, 120, 140};
    PictureItem item{.rect = {1, 1, 5, 5}};
    EXPECT_EQ(PlacePictureItem(picture, item, target), (Rect{102, 104, 110, 120}));
    item.flags = Flags(PictureItemFlag::FixedVertically) | PictureItemFlag::AtRight;
    EXPECT_EQ(PlacePictureItem(picture, item, target), (Rect{101, 104, 105, 140}));
}

} // namespace
} // namespace textengine
