#include "tests/xml/support/XMLDocumentTest.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWTabStop.h"
#include "document/PWRTDocument.h"
#include "platform/files/PWFile.h"
#include "script/commands/PWShowHideImagesCommand.h"
#include "script/drawing/LineExtras.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/revisions/PWRevisionObject.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWScene.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/ParagraphFormats.h"
#include "tests/platform/support/FixedPitchGraphicsFactory.h"
#include "tests/script/support/PagedScriptTest.h"
#include "tests/xml/support/DecimalComma.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/pages/PWHeaderMgr.h"
#include "text/pages/PWMultiPageText.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWWriterMarkupTable.h"
#include "textengine/TextRecord.h"
#include "textengine/format/FormatChange.h"
#include "textengine/layout/Layout.h"
#include "textengine/model/Runs.h"
#include "textengine/objects/EmbedRecord.h"
#include "xml/content/PWXMLText.h"
#include "xml/document/PWXMLDocumentFactory.h"
#include "xml/tree/PWXML.h"
#include "xml/values/Base85.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>
#include <regex>
#include <ranges>
#include <set>

using testing::HasSubstr;
using testing::Not;

namespace {

using XMLContent = XMLDocumentTest;

const Paragraphs kTwoScenes = {
    {"Scene Heading", "INT. HALL - DAY"}, {"Action", "Rain."}, {"Character", "ANNA"}, {"Dialogue", "Hello."},
    {"Scene Heading", "EXT. YARD - DAY"}, {"Action", "Sun."}};

/// The look of every character, and the format and the identity of every paragraph.
void ExpectSameFormats(const PWStyledText& actual, const PWStyledText& expected) {
    ASSERT_EQ(actual.GetText(PWDocumentRangeSpec()), expected.GetText(PWDocumentRangeSpec()));
    for (int start = 0; start <= expected.GetLength(); start = GetParagraphWords(expected, start).end + 1) {
        const PWRange words = GetParagraphWords(expected, start);
        ASSERT_EQ(actual.GetParagraphDesc(words), expected.GetParagraphDesc(words)) << start;
        for (int offset = words.start; offset < words.end; ++offset) {
            const PWRange character(offset, offset + 1);
            if (!expected.GetEmbedRefAt(offset)) {
                ASSERT_EQ(actual.GetFontDesc(character), expected.GetFontDesc(character)) << offset;
            }
        }
    }
}

/// The text written under an element of the name, each paragraph formatted afresh or, for `common`, as it may have been
/// written before.
std::string WrittenAs(PWStyledText& text, bool common) {
    PWXML xml;
    xml.CreateDocument("Root");
    if (common)
        PWXMLText(xml, text).WriteCommonChildNamed("Content");
    else
        PWXMLText(xml, text).WriteChildNamed("Content");
    return xml.ToString();
}

std::string Streamed(const PWStreamObject& object) {
    PWMemObject memory;
    PWOStream(memory) << object;
    return std::string(memory.GetBytes());
}

std::vector<PWRange> IgnoredSpellings(PWStyledText& text) {
    std::vector<PWRange> ranges;
    for (const PWRange& ignored : text.GetSpellCheckData().ignoredRanges)
        ranges.push_back(ignored);
    return ranges;
}

/// All that is looked into: each column's characters, formats and paragraphs' data, and the marks beside them.
void ExpectSameBlocks(const PWEmbeddedDualDialogue& actual, const PWEmbeddedDualDialogue& expected) {
    for (const DualColumn column : {DualColumn::Left, DualColumn::Right}) {
        ExpectSameFormats(*actual.GetText(column), *expected.GetText(column));
        const PWSPScrapText& scrap = actual.GetScrap(column);
        const PWSPScrapText& read = expected.GetScrap(column);
        ASSERT_EQ(scrap.GetParagraphRuns().size(), read.GetParagraphRuns().size());
        for (std::size_t index = 0; index < read.GetParagraphRuns().size(); ++index)
            EXPECT_EQ(Streamed(scrap.GetParagraphRuns()[index]), Streamed(read.GetParagraphRuns()[index]));
        EXPECT_EQ(scrap.GetDeletions(), read.GetDeletions());
        ASSERT_EQ(scrap.GetNoteItems().size(), read.GetNoteItems().size());
        for (std::size_t index = 0; index < read.GetNoteItems().size(); ++index)
            EXPECT_EQ(Streamed(scrap.GetNoteItems()[index]), Streamed(read.GetNoteItems()[index]));
        EXPECT_EQ(IgnoredSpellings(*actual.GetText(column)), IgnoredSpellings(*expected.GetText(column)));
    }
}

std::shared_ptr<PWSPDocument> NewScript() {
    auto script = std::make_shared<PWSPDocument>();
    script->InitializeNew();
    return script;
}

} // namespace

TEST_F(XMLContent, ATitlePageLikeOneWrittenBeforeIsWrittenAsItIsNow) {
    // Each change below is one that the writing of the title page reads: characters, formats, the colours of the page,
    // the selection. Every new script's page is the same, so the first is written afresh and the others copied.
    const auto first = NewScript();
    const auto second = NewScript();
    PWMultiPageText& page = *second->GetTitlePage();
    const std::string asNew = WrittenAs(*first->GetTitlePage(), false);
    EXPECT_THAT(asNew, HasSubstr("(Name of Project)"));
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { page.SetText("THE ROAD", PWRange(4, 21)); },
        [&] { page.SetFontSpec(PWFontDesc::Size(30), PWRange(1, 2)); },
        [&] { page.SetParagraphSpec(PWParagraphDesc::Alignment(PWAlignment::Right), PWRange(1, 1)); },
        [&] { page.SetTabStop(PWTabStop(200, PWTabType::Left), PWRange(2, 2)); },
        [&] { page.SetTextColor(PWColor(0xC8C8, 0, 0)); },
        [&] { page.SetSelection(PWRange(0, 0), false); },
    };
    std::set<std::string> seen;
    for (const auto& change : changes) {
        change();
        const std::string written = WrittenAs(page, false);
        EXPECT_EQ(WrittenAs(page, true), written);
        EXPECT_EQ(WrittenAs(page, true), written);
        EXPECT_EQ(WrittenAs(*first->GetTitlePage(), true), asNew);
        seen.insert(written);
    }
    // All but the selection change what is written.
    EXPECT_EQ(seen.size(), changes.size() - 1);
    EXPECT_THAT(SaveToString(*second), HasSubstr("THE ROAD"));
    EXPECT_THAT(SaveToString(*first), Not(HasSubstr("THE ROAD")));
}

TEST_F(XMLContent, ATitlePageOnOtherPaperIsWrittenForItsOwnPaper) {
    // Right indents are kept from the page's right edge and written from its left, so the same records on another
    // paper write other indents: the second script must not be given the first one's.
    const auto letter = NewScript();
    const auto a4 = NewScript();
    a4->GetTitlePage()->SetPageSizeByName("A4");
    const std::string onA4 = WrittenAs(*a4->GetTitlePage(), false);
    const std::string onLetter = WrittenAs(*letter->GetTitlePage(), false);
    ASSERT_NE(onA4, onLetter);
    EXPECT_EQ(WrittenAs(*letter->GetTitlePage(), true), onLetter);
    EXPECT_EQ(WrittenAs(*a4->GetTitlePage(), true), onA4);
    EXPECT_EQ(WrittenAs(*letter->GetTitlePage(), true), onLetter);
}

TEST_F(XMLContent, AWatermarkIsMadeOnlyWhenItIsSetAndSavedAsBefore) {
    const auto script = NewScript();
    const std::string before = SaveToString(*script);
    EXPECT_THAT(before, HasSubstr("<Watermarking"));
    script->GetText()->SetWatermarkText("DRAFT", false);
    EXPECT_EQ(script->GetText()->GetWatermarkText(), "DRAFT");
    EXPECT_THAT(SaveToString(*script), HasSubstr("DRAFT"));
    EXPECT_THAT(SaveToString(*NewScript()), Not(HasSubstr("DRAFT")));
    EXPECT_EQ(NewScript()->GetText()->GetWatermarkText(), "");
}

TEST_F(XMLContent, StoresOnlyWhatDiffersFromTheElement) {
    Load({{"Scene Heading", "int. hall"}, {"Action", "Type [] here"}, {"Action", ""}, {"Dialogue", " "}});
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), PWRange(10, 14));
    Text().SetParagraphSpec(PWParagraphDesc::SpaceBefore(36), PWRangeSpec(23));
    document->GetTitlePage()->SetFontSpec(PWFontDesc::Size(30), PWRange(1, 2));
    const auto original = document;

    const std::string saved = Saved();
    EXPECT_THAT(saved, HasSubstr(R"(<Penwick Version="6" DocumentType="Script" Template="No">)"));
    EXPECT_THAT(saved, HasSubstr(R"(<Paragraph Type="Scene Heading" id=)"));
    EXPECT_THAT(saved, HasSubstr("<Text>int. hall</Text>"));
    EXPECT_THAT(saved, HasSubstr(R"(<Text Style="Bold">Type</Text>)"));
    EXPECT_THAT(saved, HasSubstr(R"(<Paragraph Type="Action" Alignment="Left" Spacing="1" SpaceBefore="36")"));

    Reopen();
    EXPECT_EQ(Dump(), DumpScript(*original->GetScript()));
    ExpectSameFormats(Text(), *original->GetScriptText());
    ExpectSameFormats(*document->GetTitlePage(), *original->GetTitlePage());
    EXPECT_EQ(Text().GetParagraphDesc(PWRangeSpec(10)).GetIdentifier(),
              original->GetScriptText()->GetParagraphDesc(PWRangeSpec(10)).GetIdentifier());
    EXPECT_EQ(document->GetTitlePage()->GetTextHeight(), original->GetTitlePage()->GetTextHeight());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(XMLContent, SpellingMarksNeitherReachTheFileNorSplitItsRuns) {
    Load({{"Action", "They recieve it, boldly."}});
    Text().SetFontSpec(PWFontDesc::StyleOn(PWStyleBits::Bold), PWRange(17, 23));
    const std::string unmarked = Saved();
    Text().SetFontSpec(PWFontDesc::AdornmentStyle(PWFontSpec::kMisspeltAdornment), PWRange(5, 12), false);
    Text().SetFontSpec(PWFontDesc::AdornmentStyle(PWFontSpec::kMisspeltAdornment), PWRange(17, 19), false);
    EXPECT_EQ(Saved(), unmarked);
    EXPECT_THAT(unmarked, HasSubstr("<Text>They recieve it, </Text>"));
}

TEST_F(XMLContent, HiddenPicturesAreSavedAsShownAndShowWhenOpened) {
    Load({{"Action", "Before"}, {"Action", "After"}});
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(40, 30);
    Text().InsertImage(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {40, 30}, "still.png", {bytes.begin(), bytes.end()}),
                       PWRangeSpec(7));
    Text().InsertTextAt("\r", PWRangeSpec(9));
    Reopen();
    const auto afterTop = [&] { return Text().GetOffsetRect(10).y - Text().GetOffsetRect(0).y; };
    const int shownTop = afterTop();
    const std::string shown = Saved();

    ASSERT_TRUE(PWShowHideImagesCommand(&Text()).Execute());
    ASSERT_LT(afterTop(), shownTop);
    const std::string whileHidden = Saved();
    EXPECT_EQ(whileHidden, shown);
    document = OpenScript(whileHidden);
    EXPECT_TRUE(Text().GetShowImages());
    EXPECT_EQ(afterTop(), shownTop);
}

TEST_F(XMLContent, ObjectsThatShareAStyleAreSavedEachInTurn) {
    Load({{"Action", "Before"}});
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(40, 30);
    Text().InsertImage(PWEmbeddedImage(PWUUIDTools::CreateUUID(), {40, 30}, "still.png", {bytes.begin(), bytes.end()}),
                       PWRangeSpec(6));
    Text().InsertTextAt("[]", PWRangeSpec(8));
    // Objects that are alike may share one style, and so one run of the text.
    textengine::TextRecord& engine = Text().EngineRef();
    textengine::SetRunRange(engine, textengine::RunKind::Style, {6, 10}, textengine::LocateStyleRun(engine, 6).record);
    textengine::FinishFormatChange(engine, {6, 10}, textengine::DrawMode::None);
    ASSERT_EQ(textengine::LocateStyleRun(engine, 6).range, (textengine::OffsetRange{6, 10}));

    const std::string saved = Saved();
    EXPECT_EQ(std::ranges::distance(saved | std::views::split(std::string_view("<Picture "))) - 1, 2) << saved;
    document = OpenScript(saved);
    EXPECT_EQ(Text().GetText(PWDocumentRangeSpec()), "Before[][]");
}

TEST_F(XMLContent, ReadsAroundWhatItDoesNotKnow) {
    Open(R"(<Content>
        <Paragraph Type="Scene Heading" Number="5A" Bookmark="Here" Label="Act" Color="#FFFF00000000" id="junk"/>
        <Future><Paragraph Type="Nonsense" Color="red"><Span><Text Size="0" Style="Wavy">a</Text></Span><Text><![CDATA[<b>]]></Text></Paragraph></Future>
        <Paragraph Type="Outline 4"/></Content>
        <TextState Scaling="150" Selection="2,99999" ShowInvisibles="Yes"/>)");
    Reopen();

    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", ""}, {"Action", "a<b>"}, {"Action", ""}}));
    const PWSPParagraphRun* heading = Text().GetParagraphRuns().FindRun(PWTextPosition(0));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->GetNumber() + heading->GetBookmark() + heading->GetLabel(), "5AHereAct");
    EXPECT_EQ(heading->GetColor(), palette::kPureRed);
    EXPECT_EQ(Text().GetParagraphRuns().FindRun(PWTextPosition(1))->GetColor(), PWColor::kBlack);
    EXPECT_EQ(Text().GetFontDesc(PWRange(1, 2)).GetSize(), 12);
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(2, 6));
    EXPECT_EQ(Text().GetZoomPercent(), 150);
    EXPECT_TRUE(Text().GetShowInvisibles());
}

TEST_F(XMLContent, AParagraphBrokenInsideARunByAnotherProgramGivesParagraphsEachWithItsOwnIdentity) {
    Open(R"(<Content>
        <Paragraph Type="Dialogue" id="0f0e0d0c-0b0a-4908-8706-050403020100"><Text>One.&#13;Two.</Text><Text Style="Bold">&#13;Three.</Text></Paragraph>
        <Paragraph Type="Action"><Text>After.</Text></Paragraph></Content>)");
    Reopen();

    EXPECT_EQ(Dump(),
              (Paragraphs{{"Dialogue", "One."}, {"Dialogue", "Two."}, {"Dialogue", "Three."}, {"Action", "After."}}));
    std::set<PWUUID> identities;
    for (int start = 0; start <= Text().GetLength(); start = GetParagraphWords(Text(), start).end + 1) {
        const PWUUID identity = Text().GetParagraphDesc(PWRangeSpec(start)).GetIdentifier();
        EXPECT_TRUE(identities.insert(identity).second) << start;
        EXPECT_EQ(Text().GetParagraphRangeByID(identity).start, start);
    }
    EXPECT_TRUE(identities.contains(PWUUID("0f0e0d0c-0b0a-4908-8706-050403020100")));
}

TEST_F(XMLContent, ARevisionTooLargeForTheTextIsIgnored) {
    Open(R"(<Content><Paragraph Type="Action"><Text RevisionID="99999">a</Text><Text RevisionID="32767">b</Text>
        <Text RevisionID="65537">c</Text></Paragraph></Content>)");
    Reopen();

    const int plain = Script().GetElementList().GetActionElement()->GetFontSpec().GetCustomStyle();
    EXPECT_EQ(Text().GetFontDesc(PWRange(0, 1)).GetCustomStyle(), plain);
    EXPECT_EQ(Text().GetFontDesc(PWRange(1, 2)).GetCustomStyle(), 32767);
    EXPECT_EQ(Text().GetFontDesc(PWRange(2, 3)).GetCustomStyle(), plain);
}

TEST_F(XMLContent, WordsInTheirElementsFontStayInItWhereThatFontIsMissing) {
    Open(R"(<ElementSettings Type="Action"><FontSpec Font="A Face Nobody Has" Size="12"/></ElementSettings>
        <Content><Paragraph Type="Action"><Text>Rain.</Text><Text Font="Times New Roman"> Hail.</Text></Paragraph></Content>)");
    Reopen();

    const std::string saved = Saved();
    EXPECT_THAT(saved, HasSubstr(R"(<FontSpec Font="A Face Nobody Has")"));
    EXPECT_THAT(saved, HasSubstr("<Text>Rain.</Text>"));
    EXPECT_THAT(saved, HasSubstr(R"(<Text Font="Times New Roman"> Hail.</Text>)"));
}

// A face that this computer lacks is drawn in the one that stands in for it, yet its runs keep the writer's choice,
// even beside words in a missing element font or in the stand-in itself, which look the same here.
TEST_F(XMLContent, WordsInAMissingFontKeepItsNameWhileTheyShowInItsStandIn) {
    Open(R"(<ElementSettings Type="Action"><FontSpec Font="A Face Nobody Has" Size="12"/></ElementSettings>
        <Content><Paragraph Type="Action"><Text>Rain.</Text><Text Font="NoSuchFont"> Hail.</Text>)"
         R"(<Text Font="Courier Penwick"> Snow.</Text></Paragraph></Content>)");
    for (const PWRange words : {PWRange(0, 5), PWRange(5, 11), PWRange(11, 17)})
        EXPECT_EQ(Text().GetFontDesc(words).GetName(), fontnames::kCourier) << words.start;
    Reopen();

    const std::string saved = Saved();
    for (const char* run : {"<Text>Rain.</Text>", R"(<Text Font="NoSuchFont"> Hail.</Text>)",
                            R"(<Text Font="Courier Penwick"> Snow.</Text>)"})
        EXPECT_THAT(saved, HasSubstr(run));
}

TEST_F(XMLContent, ABlockStoredWithOneSpeechGetsASecondColumnOfItsOwnIdentity) {
    Open(R"(<Content><Paragraph Type="General"><DualDialogue>
        <Paragraph Type="Character" id="0f0e0d0c-0b0a-4908-8706-050403020100"><Text>ANNA</Text></Paragraph>
        </DualDialogue></Paragraph></Content>)");
    Reopen();

    const std::string saved = Saved();
    const std::regex identity(R"re(<Paragraph Type="[^"]*" id="([^"]+)")re");
    std::set<std::string> identities;
    int count = 0;
    for (auto match = std::sregex_iterator(saved.begin(), saved.end(), identity); match != std::sregex_iterator();
         ++match, ++count)
        identities.insert((*match)[1].str());
    EXPECT_EQ(count, 3) << saved;
    EXPECT_EQ(identities.size(), 3u);
}

TEST_F(XMLContent, AFileWithoutContentIsAnEmptyScript) {
    for (const char* body : {"", "<Content/>"}) {
        Open(body);
        EXPECT_EQ(Dump(), (Paragraphs{{"Action", ""}}));
    }
}

TEST_F(XMLContent, ContentAloneIsAppended) {
    Load(kTwoScenes);
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(Saved());
    reader->SetDocument(*document);
    reader->ReadContentOnly();

    Paragraphs twice = kTwoScenes;
    twice.insert(twice.end(), kTwoScenes.begin(), kTwoScenes.end());
    EXPECT_EQ(Dump(), twice);
}

TEST_F(XMLContent, AnOmittedSceneComesBackOnce) {
    for (const int scene : {0, 1}) {
        Load(kTwoScenes);
        const int action = Text().GetParagraphRange(Script().GetSceneStart(scene)).end;
        Text().GetParagraphRuns().CreateRun(PWTextPosition(action)).SetBookmark("Inside");
        Script().GetScene(scene).Omit();
        const Paragraphs omitted = Dump();

        Reopen();
        EXPECT_EQ(Dump(), omitted);
        Script().GetScene(scene).Restore();
        EXPECT_EQ(Dump(), kTwoScenes);
        const PWSPParagraphRun* run = Text().GetParagraphRuns().FindRun(PWTextPosition(action));
        EXPECT_EQ(run ? run->GetBookmark() : "", "Inside");
    }
}

TEST_F(XMLContent, AnOmittedSceneMayFollowItsHeading) {
    Open(R"(<Content><Paragraph Type="Scene Heading"><Text>OMITTED</Text></Paragraph>
        <OmittedScene><Paragraph Type="Scene Heading"><Text>INT. A</Text></Paragraph><Paragraph Type="Shot"><Text>B</Text></Paragraph></OmittedScene>
        <Paragraph Type="Scene Heading"><Text>INT. C</Text><OmittedScene/></Paragraph></Content>)");
    Script().GetScene(0).Restore();
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "INT. A"}, {"Shot", "B"}, {"Scene Heading", "INT. C"}}));
}

TEST_F(XMLContent, AnOmittedSceneWithoutWordsComesBackAsAHeading) {
    Open(R"(<Content><Paragraph Type="Scene Heading"><Text>OMITTED</Text></Paragraph>
        <OmittedScene><Paragraph Type="Action"><Text></Text></Paragraph></OmittedScene>
        <Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>)");
    Reopen();
    Script().GetScene(0).Restore();
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", ""}, {"Action", "Rain."}}));
}

TEST_F(XMLContent, AnOlderFileShowsItsSceneSummariesUnderTheirHeadings) {
    // The second scene shows its summary in the script already, under the name files of then gave the element.
    constexpr std::string_view kScenes = R"(<Content>
        <Paragraph Type="Scene Heading"><SceneProperties><Summary><Paragraph><Text>She leaves.</Text></Paragraph></Summary></SceneProperties><Text>INT. HALL - DAY</Text></Paragraph>
        <Paragraph Type="Action"><Text>Rain.</Text></Paragraph>
        <Paragraph Type="Scene Heading"><SceneProperties><Summary><Paragraph><Text>Sun.</Text></Paragraph></Summary></SceneProperties><Text>EXT. YARD - DAY</Text></Paragraph>
        <Paragraph Type="Outline Body"><Text>Sun.</Text></Paragraph></Content>)";
    const Paragraphs shown = {{"Scene Heading", "INT. HALL - DAY"},
                              {"Summary", "She leaves."},
                              {"Action", "Rain."},
                              {"Scene Heading", "EXT. YARD - DAY"},
                              {"Summary", "Sun."}};
    Open(kScenes, 5);
    EXPECT_EQ(Dump(), shown);
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{"View Summaries in Script"});
    // Saved, the file is of today's version and is not converted again.
    Reopen();
    EXPECT_EQ(Dump(), shown);
    EXPECT_EQ(Script().GetScene(0).GetStoredSummary(), "She leaves.");
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);

    // A file of today keeps such summaries in its scenes alone.
    Open(kScenes, 6);
    EXPECT_EQ(Dump(), (Paragraphs{{"Scene Heading", "INT. HALL - DAY"},
                                  {"Action", "Rain."},
                                  {"Scene Heading", "EXT. YARD - DAY"},
                                  {"Action", "Sun."}}));
    EXPECT_EQ(Script().GetScene(0).GetStoredSummary(), "She leaves.");
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);
}

TEST_F(XMLContent, SavingLeavesOpenDualDialogueOpen) {
    const Paragraphs speeches = {
        {"Character", "ANNA"}, {"Dialogue", "Yes."}, {"Character", "BEN"}, {"Dialogue", "No."}, {"Action", "Quiet."}};
    Load(speeches);
    Text().InsertDualDialogue(PWRangeSpec(0));
    Text().BeginEditDualDialogue(PWRangeSpec(0));
    Text().SetSelection(PWRange(6, 8));

    document->SaveToFile(PWFile(PWFileSpec(folder.Path("a.pwx"))));
    EXPECT_TRUE(Text().IsEditingDualDialogue());
    EXPECT_EQ(Text().GetSelectionOffsets(), PWRange(6, 8));
    EXPECT_EQ(Dump(), speeches);
    EXPECT_FALSE(document->IsModified());

    document = OpenScript(folder.Read("a.pwx"));
    ASSERT_TRUE(Text().IsDualDialogueAt(0));
    Text().ExpandDualDialogue(0);
    EXPECT_EQ(Dump(), speeches);
}

TEST_F(XMLContent, APictureInAFoldedSpeechIsSavedWithItsImageAndUnfoldsAgain) {
    Load({{"Character", "ANNA"}, {"Dialogue", "Yes."}, {"Character", "BEN"}, {"Dialogue", "No."}});
    const PWUUID id = PWUUIDTools::CreateUUID();
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(40, 30);
    Text().InsertImage(PWEmbeddedImage(id, {40, 30}, "still.png", {bytes.begin(), bytes.end()}),
                       PWRangeSpec(Text().GetLength()));
    ASSERT_EQ(Text().InsertDualDialogue(PWRangeSpec(0)), 0);
    EXPECT_THAT(Saved(), HasSubstr(fmt::format(R"(<Image Id="{}")", id.ToString())));

    Reopen();
    ASSERT_TRUE(Text().IsDualDialogueAt(0));
    const PWEmbeddedDualDialogue block(&Text(), Text().GetEmbedRefAt(0));
    EXPECT_TRUE(block.GetExportText(EmbedExportMode::Plain).ends_with("\rNo.still.png"));
    Text().ExpandDualDialogue(0);
    const int picture = Text().GetLength() - PWEmbeddedRef::kLength;
    ASSERT_EQ(Text().MakeEmbeddedRef(picture).GetKind(), EmbedKind::Image);
    const PWEmbeddedImage unfolded(Text().GetEmbedRefAt(picture));
    EXPECT_EQ(unfolded.GetID(), id);
    EXPECT_EQ(unfolded.GetSize(), PWPoint(40, 30));
    EXPECT_TRUE(unfolded.GetBitmap());
}

// Another writer's edit would land between the folding of an open block and its opening again: a shared script's
// delegate holds the others' edits for that long, and lets them go once the block is open again.
TEST_F(XMLContent, SavingWithOpenDualDialogueHoldsOtherWritersEditsUntilTheBlockIsOpenAgain) {
    struct Holding : PWSPTextCommandDelegate {
        PWSPText* text = nullptr;
        std::vector<std::string> calls;
        void SuspendIncomingEdits() override { calls.push_back(text->IsEditingDualDialogue() ? "hold open" : "hold"); }
        void ResumeIncomingEdits() override { calls.push_back(text->IsEditingDualDialogue() ? "go open" : "go"); }
    } holding;
    Load({{"Character", "ANNA"}, {"Dialogue", "Yes."}, {"Character", "BEN"}, {"Dialogue", "No."}});
    holding.text = &Text();
    Text().InsertDualDialogue(PWRangeSpec(0));
    Text().SetCommandDelegate(&holding);
    document->SaveToFile(PWFile(PWFileSpec(folder.Path("b.pwx"))));
    EXPECT_EQ(holding.calls, (std::vector<std::string>{}));
    Text().BeginEditDualDialogue(PWRangeSpec(0));
    document->SaveToFile(PWFile(PWFileSpec(folder.Path("a.pwx"))));
    EXPECT_EQ(holding.calls, (std::vector<std::string>{"hold open", "go open"}));
    Text().SetCommandDelegate(nullptr);
}

TEST_F(XMLContent, ABlocksRightIndentsAreSavedOnTheScriptsPageWhereverItsColumnsLie) {
    Load({{"Character", "ANNA"}, {"Dialogue", "Yes."}, {"Character", "BEN"}, {"Dialogue", "No."}});
    Text().SetParagraphSpec(PWParagraphDesc::RightIndent(400), PWRange(5, 9));
    Text().InsertDualDialogue(PWRangeSpec(0));
    const std::string saved = Saved();
    // 400 points from the left edge of the script's page, in inches.
    ASSERT_THAT(saved, HasSubstr(R"(RightIndent="5.56")"));

    // Saving writes the block that the script has read to look into, and leaves its texts on the pages they are on.
    const auto block = LookIntoDualDialogue(Text(), Text().GetEmbedRefAt(0));
    const PWRect narrow(0, 0, 200, 300);
    for (PWStyledText* column : {block->GetLeftText(), block->GetRightText()})
        column->SetViewRect(narrow);
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(block->GetLeftText()->GetPageAreaRect(), narrow);
    EXPECT_EQ(block->GetRightText()->GetPageAreaRect(), narrow);
}

/// A script that holds a dual dialogue, its left column indented on the right, and an omitted scene, saved and read
/// again.
class XMLContentBlocks : public XMLDocumentTest {
protected:
    void SetUp() override {
        XMLDocumentTest::SetUp();
        Load({{"Scene Heading", "INT. HALL - DAY"},
              {"Character", "ANNA"},
              {"Dialogue", "Yes."},
              {"Character", "BEN"},
              {"Dialogue", "No."},
              {"Scene Heading", "EXT. YARD - DAY"},
              {"Action", "Sun."}});
        Text().SetParagraphSpec(PWParagraphDesc::RightIndent(400), PWRange(21, 25));
        Text().InsertDualDialogue(PWRangeSpec(16));
        Script().GetScene(1).Omit();
        document = OpenScript(Saved());
    }

    using Visit = std::function<void(const textengine::EmbedRef&)>;
    /// Visits the record of each block with the visitor of its kind; there must be one of each.
    void VisitBlocks(const Visit& dualDialogue, const Visit& omittedScene) {
        std::vector<EmbedKind> kinds;
        Text().ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int) {
            const textengine::EmbedRef& record = object.GetEngineRecord();
            if (object.GetKind() == EmbedKind::DualDialogue)
                dualDialogue(record);
            else if (object.GetKind() == EmbedKind::OmittedScene)
                omittedScene(record);
            else
                return;
            kinds.push_back(object.GetKind());
        });
        EXPECT_EQ(kinds, (std::vector{EmbedKind::DualDialogue, EmbedKind::OmittedScene}));
    }
};

TEST_F(XMLContentBlocks, TheBlocksThatReadingBuildsAreLookedIntoAsTheirRecordsHoldThem) {
    VisitBlocks(
        [&](const textengine::EmbedRef& record) {
            ExpectSameBlocks(*LookIntoDualDialogue(Text(), record), PWEmbeddedDualDialogue(&Text(), record));
        },
        [&](const textengine::EmbedRef& record) {
            EXPECT_EQ(Streamed(*LookIntoOmittedScene(Text(), record)), Streamed(PWEmbeddedOmittedScene(record)));
        });
}

TEST_F(XMLContentBlocks, ABlockChangedAndStoredIsLookedIntoAsItsRecordNowHoldsItUntilTheRecordChangesAgain) {
    VisitBlocks(
        [&](const textengine::EmbedRef& record) {
            PWEmbeddedDualDialogue block(&Text(), record);
            block.GetRightText()->InsertTextAt(" Never.", PWRangeSpec(block.GetRightText()->GetLength()));
            block.SetContinued(DualColumn::Right, true);
            StoreAndKeepLook(Text(), block);
            const auto look = LookIntoDualDialogue(Text(), record);
            EXPECT_EQ(look->GetRightText(), block.GetRightText()) << "read again";
            ExpectSameBlocks(*look, PWEmbeddedDualDialogue(&Text(), record));
            EXPECT_TRUE(look->IsContinued(DualColumn::Right));

            // Stored by another copy, the record is read again.
            const PWEmbeddedDualDialogue other(&Text(), record);
            other.GetLeftText()->InsertTextAt("!", PWRangeSpec(other.GetLeftText()->GetLength()));
            other.StoreInTextEngine();
            const auto again = LookIntoDualDialogue(Text(), record);
            EXPECT_NE(again->GetLeftText(), block.GetLeftText());
            ExpectSameBlocks(*again, other);
        },
        [&](const textengine::EmbedRef& record) {
            const PWEmbeddedOmittedScene scene(record);
            scene.GetText()->InsertTextAt("Rain. ", PWRangeSpec(0));
            StoreAndKeepLook(Text(), scene);
            const auto look = LookIntoOmittedScene(Text(), record);
            EXPECT_EQ(look->GetText(), scene.GetText()) << "read again";
            // Typing moved the caret, which is all that the scene read again differs in.
            const PWEmbeddedOmittedScene read(record);
            ExpectSameFormats(*look->GetText(), *read.GetText());
            EXPECT_EQ(Streamed(look->GetParagraphRuns()), Streamed(read.GetParagraphRuns()));
            EXPECT_EQ(look->GetText()->GetText(PWRange(0, 6)), "Rain. ");
        });
}

// Another program's instructions are its data as much as its elements are.
TEST_F(XMLContent, InstructionsInForeignDataAreWrittenBack) {
    Open(R"(<Content><Paragraph Type="Action"><Text>abc</Text>
        <UserParagraphData><?tool v="2"?><A>x<?tool mark?>y</A></UserParagraphData></Paragraph></Content>
        <UserDocumentData><B><?bare?></B></UserDocumentData>)");
    Reopen();
    const std::string saved = Saved();
    for (const char* kept : {R"(<?tool v="2"?>)", "<A>x<?tool mark?>y</A>", "<?bare?>"})
        EXPECT_THAT(saved, HasSubstr(kept));
}

TEST_F(XMLContent, ForeignDataSurvivesAndFollowsEdits) {
    Open(R"(<Content><Paragraph Type="Action"><Text>abcdef</Text>
        <UserParagraphData Owner="x"><A><B><Text Offset="1">kept</Text></B></A><C Offset="4"/></UserParagraphData></Paragraph></Content>
        <UserDocumentData>one <b>&amp;</b></UserDocumentData><UserDocumentData>two</UserDocumentData>)");
    Reopen();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "abcdef"}}));
    EXPECT_THAT(Saved(), HasSubstr("<UserDocumentData>one <b>&amp;</b></UserDocumentData>\n  <UserDocumentData>two<"));

    PWMemObject memory;
    PWXMLUserDataCollection& kept = Text().GetParagraphRuns().FindRun(PWTextPosition(0))->GetUserDataCollection();
    PWOStream out(memory);
    kept.Write(out);
    kept.Clear();
    PWIStream in(memory);
    kept.Read(in);

    Text().SetText("12", PWRangeSpec(2));
    EXPECT_THAT(Saved(), HasSubstr(R"(<Text Offset="1">kept</Text>)"));
    EXPECT_THAT(Saved(), HasSubstr(R"(<C Offset="6"/>)"));
    Text().DeleteText(PWRange(5, 7));
    EXPECT_THAT(Saved(), HasSubstr("<C/>"));
}

TEST_F(XMLContent, ForeignDataKeepsThePrefixesDeclaredAroundIt) {
    // The other program declares its prefixes on the root, and once more, differently, on a paragraph.
    document = OpenScript(R"(<Penwick Version="6" DocumentType="Script" xmlns:x="urn:far" xmlns:y="urn:y"><Content>
        <Paragraph Type="Action"><Text>abc</Text><UserParagraphData><x:Mark y:Offset="1"/></UserParagraphData></Paragraph>
        <Paragraph Type="Action" xmlns:x="urn:near"><Text>d</Text><UserParagraphData><x:Mark/></UserParagraphData>
        </Paragraph></Content><UserDocumentData><x:Doc/></UserDocumentData></Penwick>)");
    Reopen();
    const std::string saved = Saved();
    EXPECT_THAT(saved, HasSubstr(R"(<UserParagraphData xmlns:x="urn:far" xmlns:y="urn:y">)"));
    EXPECT_THAT(saved, HasSubstr(R"(<UserParagraphData xmlns:x="urn:near" xmlns:y="urn:y">)"));
    EXPECT_THAT(saved, HasSubstr(R"(<UserDocumentData xmlns:x="urn:far" xmlns:y="urn:y">)"));
}

TEST_F(XMLContent, ForeignDataKeepsItsOffsetsWhenTheLineBeforeGoesWithItsMark) {
    Open(R"(<Content><Paragraph Type="Action"><Text>gone</Text></Paragraph><Paragraph Type="Action"><Text>abcdef</Text>
        <UserParagraphData><A Offset="0"/><B Offset="1"/><C Offset="5"/></UserParagraphData></Paragraph></Content>)");
    Text().DeleteText(PWRange(0, 5));
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "abcdef"}}));
    EXPECT_THAT(Saved(), HasSubstr(R"(<A Offset="0"/>)"));
    EXPECT_THAT(Saved(), HasSubstr(R"(<B Offset="1"/>)"));
    EXPECT_THAT(Saved(), HasSubstr(R"(<C Offset="5"/>)"));
}

TEST_F(XMLContent, ForeignDataLosesOnlyTheOffsetsOfDeletedCharactersAndUndoBringsThemBack) {
    // Marks on the characters of "abcdefgh"; "cde" goes. The mark at the paragraph's length follows its end.
    Open(R"(<Content><Paragraph Type="Action"><Text>abcdefgh</Text><UserParagraphData><Before Offset="1"/>
        <First Offset="2"/><Inside Offset="3"/><Last Offset="4"/><Next Offset="5"/><After Offset="7"/>
        <End Offset="9"/></UserParagraphData></Paragraph><Paragraph Type="Action"><Text>ij</Text></Paragraph></Content>)");
    // What the paragraphs keep, as saved.
    const auto kept = [&] {
        const std::string saved = Saved();
        const std::size_t start = saved.find("<UserParagraphData>");
        return saved.substr(start, saved.find("</UserParagraphData>") - start);
    };
    const std::string before = kept();
    {
        const PWUndoRecorder step(Text(), UndoKind::Clear);
        Text().DeleteText(PWRange(2, 5));
    }
    const std::string after = kept();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "abfgh"}, {"Action", "ij"}}));
    for (const char* mark : {R"(<Before Offset="1"/>)", "<First/>", "<Inside/>", "<Last/>", R"(<Next Offset="2"/>)",
                             R"(<After Offset="4"/>)", R"(<End Offset="6"/>)"})
        EXPECT_THAT(after, HasSubstr(mark));
    document->Undo();
    EXPECT_EQ(kept(), before);
    document->Redo();
    EXPECT_EQ(kept(), after);
}

TEST_F(XMLContent, ForeignDataKeepsItsOffsetsWhenTheTextAfterItsParagraphGoes) {
    Open(R"(<Content><Paragraph Type="Action"><Text>abc</Text><UserParagraphData><A Offset="3"/><B Offset="4"/>
        </UserParagraphData></Paragraph><Paragraph Type="Action"><Text>def</Text></Paragraph></Content>)");
    Text().DeleteText(PWRange(4, 6));
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "abc"}, {"Action", "f"}}));
    EXPECT_THAT(Saved(), HasSubstr(R"(<A Offset="3"/>)"));
    EXPECT_THAT(Saved(), HasSubstr(R"(<B Offset="4"/>)"));
}

TEST_F(XMLContent, ForeignDataInHeadersAndFootersIsKept) {
    Open(R"(<HeaderAndFooter><Header><Paragraph><DynamicLabel Type="Page #"/><Text>abc</Text>
        <UserParagraphData><Cue Offset="2">head</Cue></UserParagraphData></Paragraph></Header>
        <Footer><Paragraph><Text>foot</Text><UserParagraphData><Cue/></UserParagraphData></Paragraph></Footer></HeaderAndFooter>
        <TitlePage><HeaderAndFooter><Header><Paragraph><Text>title</Text>
        <UserParagraphData><Cue>title head</Cue></UserParagraphData></Paragraph></Header></HeaderAndFooter></TitlePage>)");
    Reopen();
    const std::string saved = Saved();
    for (const char* kept : {"abc</Text>\n        <UserParagraphData>\n          <Cue Offset=\"2\">head</Cue>",
                             "foot</Text>\n        <UserParagraphData>\n          <Cue/>",
                             "title</Text>\n          <UserParagraphData>\n            <Cue>title head</Cue>"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    EXPECT_EQ(Text().GetHeaderMgr().GetHeaderText().GetText(PWDocumentRangeSpec()), "[]abc");
}

TEST_F(XMLContent, ForeignDataInEveryTextBesideTheScriptsOwnIsKept) {
    Open(R"(<Content>
        <Paragraph Type="General"><DualDialogue>
          <Paragraph Type="Character"><Text>Anna</Text><UserParagraphData><Cue>dual left</Cue></UserParagraphData></Paragraph>
          <Paragraph Type="Dialogue"><Text>Hi.</Text></Paragraph>
          <Paragraph Type="Character"><Text>Ben</Text></Paragraph>
          <Paragraph Type="Dialogue"><Text>Bye.</Text><UserParagraphData><Cue>dual right</Cue></UserParagraphData></Paragraph>
        </DualDialogue></Paragraph>
        <Paragraph Type="Scene Heading"><Text>OMITTED</Text><OmittedScene>
          <Paragraph Type="Scene Heading"><Text>Int. Cellar - Day</Text></Paragraph>
          <Paragraph Type="Action"><Text>Dust.</Text><UserParagraphData><Cue>omitted</Cue></UserParagraphData></Paragraph>
        </OmittedScene></Paragraph>
        <Paragraph Type="Action"><Text>Rain falls.</Text></Paragraph></Content>
        <Watermarking><DynamicContent><Paragraph><Text>Draft</Text><UserParagraphData><Cue>watermark</Cue></UserParagraphData></Paragraph></DynamicContent></Watermarking>
        <TitlePage><Content><Paragraph><Text>TITLE</Text><UserParagraphData><Cue>title content</Cue></UserParagraphData></Paragraph></Content></TitlePage>
        <ScriptNotes><ScriptNote Id="10" RefId="20e00000-0000-4000-8000-000000000001" Name="Prop" Range="40,44">
          <Paragraph><Text>Red.</Text><UserParagraphData><Cue>note body</Cue></UserParagraphData></Paragraph></ScriptNote></ScriptNotes>
        <AltCollection><Alt Id="3"><Paragraph><Text>Good.</Text><UserParagraphData><Cue>alt</Cue></UserParagraphData></Paragraph></Alt></AltCollection>)");
    Reopen();
    const std::string saved = Saved();
    for (const char* kept : {"dual left", "dual right", "omitted", "watermark", "title content", "note body", "alt"})
        EXPECT_NE(saved.find(std::string("<Cue>") + kept + "</Cue>"), std::string::npos) << kept;
}

TEST_F(XMLContent, AHeadingsForeignDataStaysWithItsSceneAsItsPropertiesChange) {
    Open(R"(<Content><Paragraph Type="Scene Heading"><SceneProperties Title="Rain"/><Text>INT. HOUSE - DAY</Text>
        <UserParagraphData><Budget Cost="12,50"/></UserParagraphData></Paragraph>
        <Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>)");
    const auto expectKept = [&](std::string_view after) {
        EXPECT_THAT(Saved(), HasSubstr("<Text>INT. HOUSE - DAY</Text>\n      <UserParagraphData>\n        "
                                       "<Budget Cost=\"12,50\"/>\n      </UserParagraphData>\n    </Paragraph>"))
            << after;
    };
    Reopen();
    expectKept("opened again");
    PWScene(&Text(), 0).SetTitle("Sun");
    PWScene(&Text(), 0).SetSummary(PWAttributedString("She leaves."));
    Reopen();
    expectKept("with a title and a summary");
    PWScene(&Text(), 0).Omit();
    Reopen();
    PWScene(&Text(), 0).Restore();
    Reopen();
    expectKept("omitted and restored");
    EXPECT_EQ(PWScene(&Text(), 0).GetTitle(), "Sun");
}

TEST_F(XMLContent, TrackedChangesKeepTheirWriterAndTime) {
    Load({{"Action", "Old words"}});
    document->SetTrackChanges(true, false);
    Text().SetSelection(PWRangeSpec(9));
    TypeKeys(Text(), " new\nmore");
    Text().DeleteText(PWRange(0, 3));
    const auto original = document;

    Reopen();
    ExpectSameFormats(Text(), *original->GetScriptText());
    Text().RejectTrackedChanges(PWDocumentRangeSpec());
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Old words"}}));
}

TEST_F(XMLContent, ATextDocumentKeepsFormatsAndTabStops) {
    const auto original = std::make_shared<PWRTDocument>();
    original->InitializeNew();
    PWMultiPageText& text = *original->GetText();
    text.SetText("One\ttwo\r\rThree", PWDocumentRangeSpec());
    text.SetFontSpec(PWFontSpec("Arial", 18, PWStyleBits::Italic, palette::kPureBlue), PWRange(0, 3));
    text.SetParagraphSpec(PWParagraphDesc::Alignment(PWAlignment::Center), PWRange(9, 14));
    text.SetTabStop({100, PWTabType::Right}, PWRange(0, 1));
    const PWFile file{PWFileSpec(folder.Path("notes.pwx"))};
    original->SaveToFile(file);

    EXPECT_FALSE(document->ReadXMLFile(file));
    const auto copy = std::make_shared<PWRTDocument>();
    ASSERT_TRUE(copy->ReadXMLFile(file));
    ExpectSameFormats(*copy->GetText(), text);
    EXPECT_EQ(copy->GetText()->GetTabStops(PWRange(0, 1)).at(0).GetPosition(), 100);
    EXPECT_TRUE(copy->GetText()->GetTabStops(PWRange(9, 10)).empty());
}

TEST_F(XMLContent, ATextDocumentComesBackWholeAndSavesTheSameBytesAgain) {
    const std::string_view written = R"(<?xml version="1.0" encoding="UTF-8"?>
<Penwick Version="6" DocumentType="Text" Template="No">
  <Content><Paragraph Alignment="Center"><Text Style="Bold">One</Text><Text>	two</Text>
    <UserParagraphData><Cue Offset="2">body</Cue></UserParagraphData></Paragraph><Paragraph><Text>Three</Text></Paragraph></Content>
  <Watermarking Opacity="40"><DynamicContent><Paragraph><Text>Draft</Text></Paragraph></DynamicContent></Watermarking>
  <HeaderAndFooter HeaderVisible="Yes" StartingPage="4"><Header><Paragraph><DynamicLabel Type="Page #"/><Text>.</Text>
    <UserParagraphData><Cue>head</Cue></UserParagraphData></Paragraph></Header></HeaderAndFooter>
  <UserDocumentData><Studio>kept</Studio></UserDocumentData>
</Penwick>)";
    const auto open = [&](const std::string& name, std::string_view bytes) {
        const auto opened = std::make_shared<PWRTDocument>();
        EXPECT_TRUE(opened->ReadXMLFile(PWFile(PWFileSpec(folder.Write(name, bytes)))));
        return opened;
    };
    const auto once = open("written.pwx", written);
    const std::string first = SaveToString(*once);
    const auto twice = open("first.pwx", first);
    EXPECT_TRUE(SaveToString(*twice) == first);
    for (const char* kept : {R"(<Cue Offset="2">body</Cue>)", "<Cue>head</Cue>", "<Studio>kept</Studio>", "Draft",
                             R"(Type="Page #")", R"(StartingPage="4")", R"(Style="Bold")"})
        EXPECT_NE(first.find(kept), std::string::npos) << kept;
    EXPECT_EQ(twice->GetText()->GetText(PWDocumentRangeSpec()), "One\ttwo\rThree");
}

// A text document's header is read before its images, as a script's is.
TEST_F(XMLContent, ATextDocumentsHeaderPictureWithoutItsSidesTakesItsImagesSize) {
    const std::string id = PWUUIDTools::CreateUUID();
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(40, 30);
    const std::string written = fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>
<Penwick Version="6" DocumentType="Text" Template="No">
  <Content><Paragraph><Text>Words</Text></Paragraph></Content>
  <HeaderAndFooter HeaderVisible="Yes"><Header><Paragraph><Picture Id="{0}"/></Paragraph></Header></HeaderAndFooter>
  <Images><Image Id="{0}" Length="{1}">{2}</Image></Images>
</Penwick>)",
                                            id, (bytes.size() + 3) / 4 * 4, base85::Encode(bytes));
    const auto opened = std::make_shared<PWRTDocument>();
    ASSERT_TRUE(opened->ReadXMLFile(PWFile(PWFileSpec(folder.Write("pictured.pwx", written)))));
    const textengine::EmbedRef record = opened->GetText()->GetHeaderMgr().GetHeaderText().GetEmbedRefAt(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(PWPoint(record->width, record->height), PWPoint(40, 30));
    EXPECT_NE(SaveToString(*opened).find(R"(Width="40" Height="30")"), std::string::npos);
}

TEST_F(XMLContent, ATextDocumentUnderWriterMarkupMarksNothingAndKeepsItsState) {
    // A text document's file has no place for who typed what, so markup that is on marks nothing there.
    const std::string_view written = R"(<?xml version="1.0" encoding="UTF-8"?>
<Penwick Version="6" DocumentType="Text" Template="No">
  <Content><Paragraph><Text>Plain words</Text></Paragraph></Content>
  <Writers><Writer Name="Sam" Color="#FF0000" Id="sam-1"/></Writers>
  <WriterMarkup State="On"/>
</Penwick>)";
    const auto opened = std::make_shared<PWRTDocument>();
    ASSERT_TRUE(opened->ReadXMLFile(PWFile(PWFileSpec(folder.Write("marked.pwx", written)))));
    ASSERT_EQ(opened->GetTrackingState(), TrackingState::On);
    PWMultiPageText& text = *opened->GetText();
    text.SetSelection(PWRangeSpec(5));
    TypeKeys(text, " new");
    text.SetSelection(PWRangeSpec(text.GetLength()));
    TypeKeys(text, " more\rNext");
    text.DeleteText(PWRange(0, 2));
    EXPECT_FALSE(text.HasTrackedChanges());

    const std::string first = SaveToString(*opened);
    EXPECT_NE(first.find(R"(<WriterMarkup State="On")"), std::string::npos) << first;
    EXPECT_EQ(first.find("MarkupID"), std::string::npos) << first;
    EXPECT_NE(first.find(">ain new words more</Text>"), std::string::npos) << first;
    const auto reopened = std::make_shared<PWRTDocument>();
    ASSERT_TRUE(reopened->ReadXMLFile(PWFile(PWFileSpec(folder.Write("first.pwx", first)))));
    EXPECT_EQ(reopened->GetText()->GetText(PWDocumentRangeSpec()), "ain new words more\rNext");
    EXPECT_EQ(reopened->GetTrackingState(), TrackingState::On);
    EXPECT_TRUE(SaveToString(*reopened) == first);
}

TEST_F(XMLContent, ParagraphsInARowKeepEachItsOwnFormat) {
    // Blank lines in a row, most alike, each of the others differing from its neighbours in one value only; and script
    // paragraphs of their own format that differ in one value too.
    Load({{"Action", "One"}, {"Action", "Two"}, {"Action", "Three"}, {"Action", "Four"}});
    PWStyledText& page = *document->GetTitlePage();
    page.SetText("\r\r\r\r\r\r\rEnd", PWDocumentRangeSpec());
    page.SetParagraphSpec(PWParagraphDesc::Alignment(PWAlignment::Center), PWRange(2, 2));
    page.SetParagraphSpec(PWParagraphDesc::Indents(0, 144, 72), PWRange(3, 3));
    page.SetParagraphSpec(PWParagraphDesc::Indents(0, 144, 36), PWRange(4, 4));
    page.SetParagraphSpec(PWParagraphDesc::SpaceBefore(12), PWRange(6, 6));
    Text().SetParagraphSpec(PWParagraphDesc::SpaceBefore(36), PWRangeSpec(0));
    Text().SetParagraphSpec(PWParagraphDesc::SpaceBefore(24), PWRangeSpec(4));
    Text().SetParagraphSpec(PWParagraphDesc::SpaceBefore(24), PWRangeSpec(8));
    Text().SetParagraphSpec(PWParagraphDesc::Alignment(PWAlignment::Right), PWRangeSpec(8));
    const auto original = document;

    Reopen();
    ExpectSameFormats(*document->GetTitlePage(), *original->GetTitlePage());
    ExpectSameFormats(Text(), *original->GetScriptText());
}

TEST_F(XMLContent, ARandomlyEditedScriptComesBackTheSame) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Load(GenerateScreenplay(4, seed));
        std::mt19937 random(seed);
        const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
        const std::function<void(const PWRange&)> edits[] = {
            [&](const PWRange&) { TypeKeys(Text(), "a <b> & [] é\n\tnext"); },
            [&](const PWRange&) { TypeKeys(Text(), "\b\b"); },
            [&](const PWRange& range) { Text().DeleteText(range); },
            [&](const PWRange& range) { Text().InsertDualDialogue(PWRangeSpec(range.start)); },
            [&](const PWRange& range) { Text().SetFontDesc(PWFontDesc::StyleOn(1 << below(3)), range); },
            [&](const PWRange& range) { Text().SetFontDesc(PWFontDesc::Size(9 + below(9)), range); },
            [&](const PWRange& range) { Text().SetParagraphSpec(PWParagraphDesc::SpaceBefore(below(40)), range); },
            [&](const PWRange& range) { Text().SetParagraphSpec(PWParagraphDesc::LeftIndent(90 + below(99)), range); },
            [&](const PWRange& range) { Text().ApplyElement(Script().GetElementList().GetElementAt(below(9)), range); },
        };
        for (int step = 0; step < 120; ++step) {
            const int start = below(Text().GetLength());
            Text().SetEngineSelection(PWRangeSpec(start));
            edits[below(std::size(edits))]({start, std::min(start + below(60), Text().GetLength())});
        }
        Text().EndEditDualDialogue();
        scheduler.Advance(30'000);
        const auto original = document;

        Reopen();
        EXPECT_EQ(Dump(), DumpScript(*original->GetScript()));
        ExpectSameFormats(Text(), *original->GetScriptText());
        EXPECT_EQ(Text().CountPages(), original->GetScriptText()->CountPages());

        const std::string saved = Saved();
        const DecimalComma comma;
        document = OpenScript(saved);
        EXPECT_EQ(Saved(), saved);
    }
}

TEST_F(XMLContent, AnEditedScriptHasThePagesThatItsSavedFileOpensWith) {
    // Once the titles are a scene, the pages after the act go on with it; the edit touches none of them.
    Load(Paragraphs{{"Action", "The titles."}} + FillerLines(100) + Paragraphs{{"New Act", "Act two"}} +
         FillerLines(150, 101) + GenerateScreenplay(3));
    PWMoreContinued marks = Script().GetMoreContinued();
    marks.SetSceneBottomOfPage(true);
    marks.SetSceneTopOfNext(true);
    Text().SetMoreContinued(marks);
    PWHeaderMgr& headers = Text().GetHeaderMgr();
    const std::shared_ptr<PWStyledText> header = headers.CreateHeaderText(Text().GetPageRect());
    header->InsertTextAt("\rBlue draft\rJune", PWRangeSpec(header->GetLength()));
    headers.SetHeaderText(*header);
    const auto placeLines = [&] {
        std::vector<std::vector<std::pair<int, int>>> places;
        for (int page = 0, count = textengine::GetPageCount(Text().EngineRef()); page < count; ++page) {
            places.emplace_back();
            for (const textengine::Line& line : textengine::GetPageLines(Text().EngineRef(), page))
                places.back().emplace_back(line.begin, line.rect.top);
        }
        return places;
    };
    const auto before = placeLines();

    Text().ApplyElement(*Script().GetElementList().FindElementByName("Scene Heading"), PWRangeSpec(0));
    const auto edited = placeLines();
    ASSERT_NE(edited, before);
    Reopen();
    EXPECT_EQ(placeLines(), edited);
}

namespace {

/// Two paragraphs, the mark between them changed as the attributes of the second say, by the writer Jo.
std::string TwoParagraphsWithAChangedMark(std::string_view change) {
    return fmt::format(R"(<Content><Paragraph Type="Action"><Text>One</Text></Paragraph>
        <Paragraph Type="Action" {}><Text>Two</Text></Paragraph></Content>
        <Writers><Writer Name="Jo" Id="jo"/></Writers>
        <WriterMarkup State="On"><Markup Id="add00000-0000-4000-8000-000000000001" Type="TextAdded" WriterId="jo"/></WriterMarkup>)",
                       change);
}

} // namespace

TEST_F(XMLContent, InASharedSessionEveryWriterIsSaved) {
    Open(R"(<Content><Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>
        <Writers><Writer Name="Jo" Id="jo"/></Writers>)");
    // No change of Jo's is marked, so Jo is left out, unless the script is being shared.
    EXPECT_EQ(Saved().find(R"(Id="jo")"), std::string::npos);
    struct Session : PWWriterSessionSource {
        [[nodiscard]] std::optional<WriterNumber> GetCurrentWriterIndex() const override { return std::nullopt; }
    };
    const auto session = std::make_shared<Session>();
    document->GetWriterManager().SetSessionSource(session);
    EXPECT_NE(Saved().find(R"(<Writer Name="Jo")"), std::string::npos);
}

TEST_F(XMLContent, AParagraphMarkKeepsItsChangeWhoeverMadeIt) {
    Open(TwoParagraphsWithAChangedMark(
        R"(AdditionMarkupID="add00000-0000-4000-8000-000000000001" AdditionMarkupTimestamp="1700000200")"));
    const auto markOfTwo = [&] {
        const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(Saved());
        PWXML& xml = reader->GetXML();
        EXPECT_TRUE(xml.GoToChild("Content") && xml.GoToChild("Paragraph") && xml.GoToNextSibling("Paragraph"));
        return xml.GetAttribute("AdditionMarkupID");
    };
    // A writer whom the list does not hold is recorded as nobody in particular, where a run would lose its change.
    PWFontDesc stranger;
    stranger.SetTrackedAdditionNumber(5);
    Text().SetFontSpec(stranger, PWRangeSpec(3, 4));
    const std::string id = markOfTwo();
    const PWWriterMarkupTable::Entry* entry = Script().GetWriterMarkup().Find(PWUUID(id));
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_EQ(entry->type, PWWriterMarkupTable::kTextAdded);
    EXPECT_EQ(entry->writerID, "");

    // Without tracking no record is written, so the mark names none either.
    document->SetTrackingState(TrackingState::Off);
    EXPECT_EQ(markOfTwo(), "");
}

TEST_F(XMLContent, WordsRevisedAtAParagraphsEndLeaveTheNextLineUnrevised) {
    // Words typed in revision mode at the end of a heading; the action under it was not touched.
    Open(R"(<Content><Paragraph Type="Scene Heading"><Text>INT. DOCK - DAY</Text><Text RevisionID="1"> LATER</Text>
        </Paragraph><Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>
        <Revisions RevisionMode="Yes" ActiveSet="1"><Revision ID="1" Name="Blue" Mark="*"/></Revisions>)");
    const int action = static_cast<int>(std::string_view("INT. DOCK - DAY LATER\r").size());
    const PWRange heading(0, action);
    const PWRange rain(action, action + 5);
    const PWRevisionObject* headingSet = PWFindLineRevision(Text(), Text(), heading, false, 0, nullptr);
    ASSERT_NE(headingSet, nullptr);
    EXPECT_EQ(headingSet->GetRevisionString(), "*");
    EXPECT_EQ(PWFindLineRevision(Text(), Text(), rain, true, 0, nullptr), nullptr);
}

TEST_F(XMLContent, AParagraphMarksChangeIsOfTheKindItsAttributeNames) {
    // The record says "TextAdded"; the attribute, a deletion.
    Open(TwoParagraphsWithAChangedMark(
        R"(DeletionMarkupID="add00000-0000-4000-8000-000000000001" DeletionMarkupTimestamp="1700000300")"));
    const PWFontDesc mark = Text().GetFontDesc(PWRangeSpec(3, 4));
    EXPECT_EQ(mark.GetTrackedDeletionNumber(), 1);
    EXPECT_EQ(mark.GetTrackedDeletionTimestamp(), 1700000300);
    EXPECT_EQ(mark.GetTrackedAdditionNumber(), 0);
}

TEST_F(XMLContent, ChangesStillMarkedWhenTrackingWasSwitchedOffOpenMarked) {
    Open(R"(<Content><Paragraph Type="Action"><Text>Keep </Text>
        <Text DeletionMarkupID="de100000-0000-4000-8000-000000000001" DeletionMarkupTimestamp="1700000300">struck</Text>
        </Paragraph></Content>
        <Writers><Writer Name="Jo" Id="jo"/></Writers>
        <WriterMarkup State="On"><Markup Id="de100000-0000-4000-8000-000000000001" Type="TextDeleted" WriterId="jo"/></WriterMarkup>)");
    const PWRangeSpec struck(5, 6);
    ASSERT_EQ(Text().GetFontDesc(struck).GetTrackedDeletionNumber(), 1);
    // Switching tracking off leaves the deletion in the text, marked, until it is accepted or rejected.
    document->SetTrackingState(TrackingState::Off);
    Reopen();
    EXPECT_EQ(document->GetTrackingState(), TrackingState::Off);
    EXPECT_EQ(Text().GetText(PWDocumentRangeSpec()), "Keep struck");
    EXPECT_EQ(Text().GetFontDesc(struck).GetTrackedDeletionNumber(), 1) << Saved();
    EXPECT_EQ(Text().GetFontDesc(struck).GetTrackedDeletionTimestamp(), 1700000300);
}
