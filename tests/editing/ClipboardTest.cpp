#include "core/PWAbstractSingleton.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "editing/clipboard/SceneClipboard.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWEmbeddedImageToText.h"
#include "script/text/PWSPText.h"
#include "tests/script/support/ScriptFixture.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/scraps/PWScrapConverter.h"

namespace {

const Paragraphs kScenes{{"Scene Heading", "INT. BARN - DAY"},
                         {"Action", "Rain falls on hay."},
                         {"Character", "ANN"},
                         {"Dialogue", "Come in."},
                         {"Scene Heading", "EXT. YARD - DAY"},
                         {"Action", "Mud."}};

/// Makes the same of every text, to show where it was used, and nothing of RTF.
class MarkingConverter : public PWScrapConverter {
public:
    std::string ScrapToRTF(const PWEngineScrapText&) override { return "{\\rtf1 x}"; }
    std::unique_ptr<PWEngineScrapText> RTFToScrap(std::string_view, const PWStyledText&) override { return nullptr; }
    std::unique_ptr<PWEngineScrapText> TextToScrap(std::string_view text, const PWStyledText&) override {
        converted = text;
        const TestScript source(Paragraphs{{"Action", "CONVERTED"}});
        return source.script.GetText()->CopyToScrap(PWDocumentRangeSpec());
    }
    inline static std::string converted;
};

class FullClipboard : public MemoryClipboard {
    void SetData(const PWDataID&, const PWMemObject&) override {}
};

class ClipboardTest : public ScriptTest {
protected:
    void SetUp() override { Load(kScenes); }
    template <typename Command>
    bool Run() {
        return Command(&Text()).Execute();
    }
};

TEST_F(ClipboardTest, CutAndPasteMoveParagraphsWithTheirElementsInOneStepEach) {
    Select({OffsetOf("ANN"), OffsetOf("EXT.")});
    Run<PWCutCommand>();
    EXPECT_EQ(PWClipboard::GetText(), "ANN\rCome in.\r");
    EXPECT_EQ(Dump(), (Paragraphs{kScenes[0], kScenes[1], kScenes[4], kScenes[5]}));

    PutCaret(OffsetOf("Mud"));
    Run<PWScriptPasteCommand>();
    EXPECT_EQ(Dump(), (Paragraphs{kScenes[0], kScenes[1], kScenes[4], kScenes[2], kScenes[3], kScenes[5]}));
    History().Undo();
    History().Undo();
    EXPECT_EQ(Dump(), kScenes);
}

TEST_F(ClipboardTest, ANoteTravelsWithTheWordsThatAreCut) {
    Select(RangeOf("falls"));
    const int note = Script().GetScriptNoteMgr()->InsertNote();
    Select(RangeOf("falls"));
    Run<PWCutCommand>();
    EXPECT_EQ(Dump()[1].second, "Rain on hay.");
    PutCaret(OffsetOf("Mud"));
    Run<PWPasteCommand>();
    EXPECT_EQ(Script().GetScriptNoteMgr()->GetNoteCount(), 1);
    EXPECT_EQ(Script().GetScriptNoteMgr()->GetNotePosition(note), OffsetOf("falls"));
}

TEST_F(ClipboardTest, NothingIsCutThatTheClipboardHasNotTaken) {
    const PWScopedInstance<PWClipboardImp> full(std::make_unique<FullClipboard>());
    Select(RangeOf("falls"));
    Run<PWCutCommand>();
    CutScenes(Script(), {Script().GetScene(0)});
    EXPECT_EQ(Dump(), kScenes);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ClipboardTest, WithoutASelectionTheClipboardAndTheTextStay) {
    PWClipboard::SetText("kept");
    PutCaret(3);
    Run<PWCopyCommand>();
    Run<PWCutCommand>();
    Run<PWClearCommand>();
    EXPECT_EQ(PWClipboard::GetText(), "kept");
    EXPECT_EQ(Dump(), kScenes);
}

TEST_F(ClipboardTest, SeveralLinesAreConvertedAndTheClipboardIsLeftAlone) {
    const PWScopedInstance<PWScrapConverter> converter(std::make_unique<MarkingConverter>());
    PWClipboard::SetText("one line");
    Select(RangeOf("Mud."));
    Run<PWPasteCommand>();
    EXPECT_EQ(Dump().back().second, "one line");

    PWClipboard::SetText("two\r\nlines");
    PWClipboard::SetData(clipboard_formats::RichText(), PWMemObject("{\\rtf1 unreadable}"));
    Select(RangeOf("one line"));
    Run<PWPasteCommand>();
    EXPECT_EQ(Dump().back().second, "CONVERTED");
    EXPECT_EQ(PWClipboard::GetText(), "two\r\nlines");
    EXPECT_FALSE(PWClipboard::IsFormatAvailable(clipboard_formats::Scrap()));
}

TEST_F(ClipboardTest, LineEndsBecomeParagraphsAndControlsAreDropped) {
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"a\r\nb\nc\x08\t\xC3\xA9", "a\rb\rc\t\xC3\xA9"},
        {"de\x7Fl\x0C\x1F", "del"},
        // U+0085 and U+009F are controls; U+00A0 and U+00E9 are not, nor is a stray trail byte.
        {"\xC2\x85x\xC2\x9F\xC2\xA0\xC3\xA9\x9F", "x\xC2\xA0\xC3\xA9\x9F"},
        {"\xC2"
         "A",
         "\xC2"
         "A"},
    };
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(ToParagraphs(text), expected) << text;
}

TEST_F(ClipboardTest, SeveralLinesAreConvertedWithoutTheirControls) {
    const PWScopedInstance<PWScrapConverter> converter(std::make_unique<MarkingConverter>());
    PWClipboard::SetText("two\x7F\r\nli\x01nes");
    Run<PWPasteCommand>();
    EXPECT_EQ(MarkingConverter::converted, "two\r\nlines");
}

TEST_F(ClipboardTest, ACopyCarriesTheBytesOfItsPictures) {
    const PWUUID id = PWUUIDTools::CreateUUID();
    Text().InsertEmbeddedRefAt(PWEmbeddedImage(id, {30, 20}, "still.png", {1, 2, 3}), PWRangeSpec(OffsetOf("Mud")));
    Run<PWSelectAllCommand>();
    Run<PWCopyCommand>();
    PWEmbeddedDataStore::Get().Find(id)->SetData({}, {});

    PWMemObject data = PWClipboard::GetData(clipboard_formats::EmbedData());
    RegisterEmbedData(data);
    EXPECT_EQ(PWEmbeddedDataStore::Get().Find(id)->GetBytes(), (PWImage::Bytes{1, 2, 3}));
}

TEST_F(ClipboardTest, CutScenesArePastedBeforeTheSceneOfTheCaret) {
    CutScenes(Script(), {Script().GetScene(1)});
    EXPECT_EQ(Script().GetSceneCount(), 1);
    PutCaret(OffsetOf("Rain"));
    Run<PWScriptPasteCommand>();
    EXPECT_EQ(Script().GetScene(0).GetHeadingText(), "EXT. YARD - DAY");
    EXPECT_EQ(Script().GetScene(1).GetHeadingText(), "INT. BARN - DAY");
    History().Undo();
    History().Undo();
    EXPECT_EQ(Dump(), kScenes);
}

} // namespace
