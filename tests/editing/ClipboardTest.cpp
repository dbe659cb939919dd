#include "core/PWAbstractSingleton.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "editing/clipboard/PWPasteCommand.h"
#include "editing/clipboard/SceneClipboard.h"
#include "platform/clipboard/PWClipboard.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/tags/PWTagManager.h"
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

/// Notes what the script's text knew of the paste when it was asked to convert the clipboard's lines.
class ContextConverter : public PWScrapConverter {
public:
    std::string ScrapToRTF(const PWEngineScrapText&) override { return {}; }
    std::unique_ptr<PWEngineScrapText> RTFToScrap(std::string_view, const PWStyledText&) override { return nullptr; }
    std::unique_ptr<PWEngineScrapText> TextToScrap(std::string_view, const PWStyledText& target) override {
        seen = dynamic_cast<const PWSPText&>(target).GetPasteContext();
        return nullptr;
    }
    inline static std::optional<PWSPText::PasteContext> seen;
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

// "Rain falls on hay.\r": where each selection stands in the paragraph that holds its start.
TEST_F(ClipboardTest, APasteKnowsWhereItsSelectionStoodUntilItEnds) {
    const PWScopedInstance<PWScrapConverter> converter(std::make_unique<ContextConverter>());
    PWClipboard::SetText("two\nlines");
    struct Case {
        int start, end;
        bool startsThere, endsThere, inside;
    };
    const int paragraphEnd = static_cast<int>(std::string_view("Rain falls on hay.\r").size());
    const Case cases[] = {
        {0, 0, true, false, false},
        {5, 10, false, false, true},
        {5, paragraphEnd, false, true, false},
        {0, paragraphEnd, true, true, false},
        {5, paragraphEnd + 2, false, false, false},
    };
    for (const auto& [start, end, startsThere, endsThere, inside] : cases) {
        Load(kScenes);
        const int rain = OffsetOf("Rain");
        Select({rain + start, rain + end});
        ContextConverter::seen.reset();
        Run<PWScriptPasteCommand>();
        ASSERT_TRUE(ContextConverter::seen.has_value()) << start << ".." << end;
        const PWSPText::PasteContext& context = *ContextConverter::seen;
        EXPECT_EQ(context.selection, PWRange(rain + start, rain + end));
        EXPECT_EQ(context.paragraph, PWRange(rain, rain + paragraphEnd));
        EXPECT_EQ(context.element, ElementType::Action);
        EXPECT_EQ(context.StartsAtParagraphStart(), startsThere) << start << ".." << end;
        EXPECT_EQ(context.EndsAtParagraphEnd(), endsThere) << start << ".." << end;
        EXPECT_EQ(context.LiesInsideParagraph(), inside) << start << ".." << end;
        EXPECT_FALSE(Text().GetPasteContext().has_value()) << "the paste's note of it ends with the paste";
    }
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

TEST_F(ClipboardTest, PicturesCutShortOnTheClipboardLeaveThePasteAndThePicturesBeforeThem) {
    const PWUUID first = PWUUIDTools::CreateUUID();
    const PWUUID second = PWUUIDTools::CreateUUID();
    Text().InsertEmbeddedRefAt(PWEmbeddedImage(first, {30, 20}, "one.png", {1, 2, 3}), PWRangeSpec(OffsetOf("Mud")));
    Text().InsertEmbeddedRefAt(PWEmbeddedImage(second, {30, 20}, "two.png", {4, 5}), PWRangeSpec(OffsetOf("Mud")));
    constexpr int kTwoPictures = 4;
    Select({OffsetOf("Mud") - kTwoPictures, RangeOf("Mud").end});
    Run<PWCopyCommand>();
    for (const PWUUID& id : {first, second})
        PWEmbeddedDataStore::Get().Find(id)->SetData({}, {});
    const std::string pictures(PWClipboard::GetData(clipboard_formats::EmbedData()).GetBytes());
    PWClipboard::SetData(clipboard_formats::EmbedData(), PWMemObject(pictures.substr(0, pictures.size() - 1)));

    PutCaret(OffsetOf("Rain"));
    EXPECT_TRUE(Run<PWScriptPasteCommand>());
    EXPECT_EQ(Dump().at(1), Paragraph("Action", "[][]Mud Rain falls on hay."));
    EXPECT_EQ(PWEmbeddedDataStore::Get().Find(first)->GetBytes(), (PWImage::Bytes{1, 2, 3}));
    EXPECT_TRUE(PWEmbeddedDataStore::Get().Find(second)->GetBytes().empty());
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

// Tagged words copied from one script and pasted into another whose categories differ: the words keep their tags,
// the target gains only what it lacks, and each paste is one step of its own.
TEST_F(ClipboardTest, TaggedWordsCarryTheirTagsIntoAnotherScript) {
    PWTagManager& source = Script().AccessTagManager();
    source.FinishReading();
    const PWUUID props = source.FindCategoryByName("Props", false)->Id();
    const PWUUID drones = source.CreateCategory("Drones", PWFontDesc::TextColor(PWColor(0, 0, 0xFFFF)));
    source.TagRange(source.CreateDefinition("Bale", props), RangeOf("hay"), false);
    source.TagRange(source.CreateDefinition("Quad", drones), RangeOf("hay"), false);
    source.TagRange(source.CreateDefinition("Rain rig", props), RangeOf("Rain"), false);
    Select({OffsetOf("Rain"), OffsetOf("ANN")});
    ASSERT_TRUE(Run<PWCopyCommand>());

    TestScript target(Paragraphs{{"Action", "Dawn."}});
    PWTagManager& tags = target.script.AccessTagManager();
    const PWUUID ownDrones = tags.CreateCategory("drones", PWFontDesc::TextColor(PWColor(0xFFFF, 0, 0)));
    tags.FinishReading();
    const PWUUID bale = tags.CreateDefinition("BALE", props);
    PWSPText& text = *target.script.GetText();
    const auto labels = [&] {
        std::vector<std::string> words;
        for (const auto& [range, id] : tags.GetTaggedRanges(text.GetWholeRange()))
            words.push_back(text.GetText(range) + ": " + tags.FindDefinition(id)->Label());
        std::ranges::sort(words);
        return words;
    };
    for (int paste = 0; paste < 2; ++paste) {
        text.SetEngineSelection({0, 0});
        ASSERT_TRUE(PWScriptPasteCommand(&text).Execute());
    }
    const std::vector<std::string> once{"Rain: Rain rig", "hay: BALE", "hay: Quad"};
    std::vector<std::string> twice{once.begin(), once.end()};
    twice.insert(twice.end(), once.begin(), once.end());
    std::ranges::sort(twice);
    EXPECT_EQ(labels(), twice);
    const int hayAt = static_cast<int>(text.GetText(text.GetWholeRange()).find("hay"));
    const auto hay = static_cast<TagElementId>(text.GetFontDesc(PWRangeSpec(hayAt, hayAt + 1)).GetTagNumber());
    EXPECT_EQ(tags.GetElementInstances(hay), (std::vector{bale, source.FindDefinitionIdByLabel("Quad", drones)}));
    EXPECT_EQ(tags.FindCategory(drones)->Name(), "Drones_1") << "the target's own name stays its own";
    EXPECT_EQ(tags.FindCategory(ownDrones)->Name(), "drones");
    EXPECT_EQ(tags.FindDefinitionIdByLabel("Bale", props), bale) << "the target's tag of that label takes the words";
    EXPECT_EQ(tags.GetDefinitions().size(), 3U);
    const std::set<TagElementId> ids = target.script.CollectTagUsage(PWRangeSpec(text.GetWholeRange()));
    EXPECT_EQ(ids.size(), 4U) << "each paste has elements of its own";

    target.undo.Undo();
    EXPECT_EQ(labels(), once);
    target.undo.Undo();
    EXPECT_EQ(labels(), std::vector<std::string>{});
    EXPECT_EQ(text.GetText(text.GetWholeRange()), "Dawn.");
    target.undo.Redo();
    target.undo.Redo();
    EXPECT_EQ(labels(), twice);
}

} // namespace
