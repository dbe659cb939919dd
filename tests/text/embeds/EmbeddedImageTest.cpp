#include "tests/core/support/TemporaryFolder.h"
#include "tests/text/support/PagedTextTest.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/embeds/PWInsertImageCommand.h"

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

} // namespace
