#include "tests/core/support/TemporaryFolder.h"
#include "tests/platform/support/RecordingGraphics.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "textengine/objects/EmbedRecord.h"

namespace {

class EmbeddedImageTest : public PagedTextTest {
protected:
    bool Insert(std::string_view bytes) {
        return PWInsertImageCommand(text, PWFileSpec(folder.Write("still.png", bytes))).Execute();
    }
    bool InsertPicture(int width, int height) {
        const auto bytes = FixedPitchGraphicsFactory::MakePicture(width, height);
        return Insert(std::string(bytes.begin(), bytes.end()));
    }
    [[nodiscard]] PWPoint SizeAt(int offset) const { return text->MakeEmbeddedRef(offset).Load(text.get())->GetSize(); }

    TemporaryFolder folder;
};

TEST_F(EmbeddedImageTest, IsScaledDownToTheColumnAndThePage) {
    text->SetParagraphSpec(PWParagraphDesc::Indents(0, 108, 540), PWDocumentRangeSpec());
    ASSERT_TRUE(InsertPicture(864, 200) && InsertPicture(100, 1296) && InsertPicture(30, 20));
    EXPECT_EQ(SizeAt(0), PWPoint(432, 100));
    EXPECT_EQ(SizeAt(2), PWPoint(50, 648));
    EXPECT_EQ(SizeAt(4), PWPoint(30, 20));
}

TEST_F(EmbeddedImageTest, ReplacesTheSelectionInOneUndoStep) {
    SetContent("abcd");
    Select(1, 3);
    ASSERT_TRUE(InsertPicture(30, 20));
    EXPECT_EQ(Content(), "a[]d");
    history.Undo();
    EXPECT_EQ(Content(), "abcd");
    history.Redo();
    EXPECT_EQ(SizeAt(1), PWPoint(30, 20));
}

TEST_F(EmbeddedImageTest, AFileThatIsNoPictureIsReported) {
    EXPECT_FALSE(Insert("words"));
    EXPECT_FALSE(PWInsertImageCommand(text, PWFileSpec(folder.Path("missing.png"))).Execute());
    EXPECT_EQ(platform.dialogs->messages.size(), 2u);
    EXPECT_EQ(text->GetLength(), 0);
}

TEST_F(EmbeddedImageTest, ACopyStillShowsThePictureWhenItsTextHasGone) {
    ASSERT_TRUE(InsertPicture(30, 20));
    const auto copy = std::make_shared<PWStyledText>(*text, false);
    text.reset();
    EXPECT_NE(PWEmbeddedImage(copy->GetEmbedRefAt(0)).GetBitmap(), nullptr);
}

// What another program or a failing disk leaves of a picture's bytes in a text.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    /// Whether the kind can still be read: a picture with nothing to show, rather than no object.
    bool keepsKind;
};

TEST_F(EmbeddedImageTest, ADamagedPictureIsDrawnAsAMissingOneAndTheWordsAroundItStillDraw) {
    // The block's length, the kind and the 64-bit value come before the identifier's length.
    constexpr std::size_t kIdLengthAt = 4 + 4 + 8;
    const std::vector<Damage> damages{
        {"cut short", [](auto& bytes) { bytes.resize(bytes.size() / 2); }, false},
        {"identifier too long", [](auto& bytes) { std::fill_n(bytes.begin() + kIdLengthAt, 4, 0x7f); }, true},
        {"block length negative", [](auto& bytes) { std::fill_n(bytes.begin(), 4, 0xf0); }, false},
        {"empty", [](auto& bytes) { bytes.clear(); }, false},
    };
    ShowInWindow(612, 792);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        SetContent("before  after");
        Select(7, 7);
        ASSERT_TRUE(InsertPicture(30, 20));
        const textengine::EmbedRef record = text->GetEmbedRefAt(7);
        ASSERT_TRUE(record && record->data);
        std::vector<std::uint8_t> bytes(record->data.Records().begin(), record->data.Records().end());
        damage.apply(bytes);
        record->data = textengine::ByteRef(std::span<const std::uint8_t>(bytes));

        RecordingGraphics graphics;
        ASSERT_NO_THROW(text->Draw(graphics, text->GetViewRect()));
        EXPECT_TRUE(graphics.Drawn().FindRun("before") && graphics.Drawn().FindRun("after"));
        EXPECT_FALSE(std::ranges::any_of(graphics.Drawn().shapes, [](const auto& shape) {
            return shape.kind == RecordingGraphicsImp::ShapeKind::Bitmap;
        }));
        EXPECT_EQ(text->MakeEmbeddedRef(7).GetKind(), damage.keepsKind ? EmbedKind::Image : EmbedKind::None);
        EXPECT_EQ(SizeAt(7), PWPoint());
        EXPECT_EQ(text->MakeEmbeddedRef(7).Load(text.get())->GetExportText(EmbedExportMode::Plain),
                  PWEmbeddedRef::kHiddenText);
    }
}

} // namespace
