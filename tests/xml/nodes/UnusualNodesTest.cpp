#include "core/ranges/RangeSpecs.h"
#include "script/alternates/PWAltManager.h"
#include "script/cast/PWCastList.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/pages/PWHeaderMgr.h"
#include "text/pages/PWMultiPageText.h"
#include "tests/platform/support/FixedPitchGraphicsFactory.h"
#include "tests/xml/support/NodeTest.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "textengine/objects/EmbedRecord.h"
#include "textengine/objects/Embeds.h"
#include "xml/values/Base85.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace {

constexpr char kTwoParagraphs[] = R"(<Content><Paragraph Type="Action"><Text>One</Text></Paragraph>
                                              <Paragraph Type="Action"><Text>Two</Text></Paragraph></Content>)";

/// The size of the text's first picture; -1 by -1 where it has none.
PWPoint PictureSizeIn(const PWStyledText& text) {
    int offset = 0;
    const textengine::EmbedRef record =
        text.FindEmbeddedRef(WalkDirection::Forward, offset, EmbedKind::Image).GetEngineRecord();
    return record ? PWPoint(record->width, record->height) : PWPoint(-1, -1);
}

class UnusualNodesTest : public NodeTest {
protected:
    PWScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    PWRange AnchorOf(int noteId) { return Text().GetScriptNoteRunsMgr()->GetRun(noteId)->GetRange(); }
};

TEST_F(UnusualNodesTest, PlacesBeyondTheTextAreBroughtIntoIt) {
    Open(kTwoParagraphs + std::string(R"(
        <DeletedText><DeletedTextLocation RevisionID="1" Offset="2000000000"/><DeletedTextLocation Offset="1"/></DeletedText>
        <SpellCheckIgnoreLists><IgnoredRanges><Range Start="4" End="99"/><Range Start="50" End="99"/></IgnoredRanges></SpellCheckIgnoreLists>
        <ScriptNotes><ScriptNote Id="1" Range="5,900"/><ScriptNote Id="2" Range="6,2"/></ScriptNotes>)"));
    EXPECT_EQ(Script().GetDeletionMgr().GetRuns(), std::vector{PWDeletionRun(7, 1)});
    EXPECT_EQ(Text().GetSpellCheckData().ignoredRanges.GetRanges(), std::vector{PWRange(4, 7)});
    EXPECT_EQ(AnchorOf(1), PWRange(5, 7));
    EXPECT_EQ(AnchorOf(2), PWRange(6, 6));
}

TEST_F(UnusualNodesTest, AScriptThatNamesNoNarratorIsNarratedAsItWouldBeOnceSaved) {
    const std::string actors =
        R"(<Actors><Actor Name="Man 1" WinVoice="en-us"/><Actor Name="Woman 1" WinVoice="en-us"/></Actors>)";
    for (const std::string& cast : {std::string(), std::string("<Cast/>")}) {
        Open(kTwoParagraphs + actors + cast);
        EXPECT_EQ(Data().voicePrefs.GetNarratorCharacter().GetName(), "Narrator") << cast;
        EXPECT_EQ(Data().voicePrefs.GetNarratorCharacter().GetActor(), "Man 1") << cast;
        Reopen();
        EXPECT_EQ(Data().voicePrefs.GetNarratorCharacter().GetActor(), "Man 1") << cast;
    }
}

TEST_F(UnusualNodesTest, NoteWithASubrangeButNoBlockIsKept) {
    Open(kTwoParagraphs + std::string(R"(<ScriptNotes><ScriptNote Id="1" Range="4,4" Subrange="2,3"/></ScriptNotes>)"));
    Reopen();
    ASSERT_EQ(Notes().GetNoteCount(), 1);
    EXPECT_EQ(AnchorOf(1), PWRange(4, 4));
}

TEST_F(UnusualNodesTest, DualDialogueThatIsNotTwoSpeechesLosesNoWords) {
    Open(R"(<Content><Paragraph Type="General"><DualDialogue/></Paragraph>
        <Paragraph Type="General"><DualDialogue>
            <Paragraph Type="Character"><Text>Anna</Text></Paragraph><Paragraph Type="Action"><Text>Alone</Text></Paragraph>
        </DualDialogue></Paragraph></Content>)");
    Reopen();
    Text().ExpandDualDialogue(1);
    EXPECT_EQ(Dump(), (Paragraphs{{"General", ""}, {"Character", "Anna"}, {"Action", "Alone"}}));
}

TEST_F(UnusualNodesTest, ImageIsSizedByItsTextAndFilledOnce) {
    const std::string id = PWUUIDTools::CreateUUID();
    Open(fmt::format(
        R"(<Content><Paragraph Type="Action"><Picture Id="{0}" Width="2000000000" Height="9"/></Paragraph></Content>
        <Images><Image Id="{0}" Length="2000000000">!!!!#</Image><Image Id="{0}" Length="4">~</Image></Images>)",
        id));
    EXPECT_EQ(PWEmbeddedDataStore::Get().Find(PWUUID(id))->GetBytes(), (PWImage::Bytes{2, 0, 0, 0}));
}

// Another program, or a hand, may leave a picture without a usable side; it shows its image then, as large as it is
// or as will fit in its column, instead of at no size at all.
TEST_F(UnusualNodesTest, PictureWithoutItsSidesTakesItsImagesSize) {
    struct Case {
        std::string sides;
        PWPoint image;
        PWPoint shown; ///< 0 for as wide as the column.
    };
    const Case cases[] = {
        {R"(Height="30")", {40, 30}, {40, 30}},
        {R"(Width="-1" Height="-7")", {40, 30}, {40, 30}},
        {R"(Width="12" Height="0")", {40, 30}, {40, 30}},
        {"", {3000, 60}, {0, 0}},
        {R"(Width="20" Height="10")", {40, 30}, {20, 10}},
    };
    for (const Case& c : cases) {
        const std::string id = PWUUIDTools::CreateUUID();
        const auto bytes = FixedPitchGraphicsFactory::MakePicture(c.image.x, c.image.y);
        Open(fmt::format(R"(<Content><Paragraph Type="Action"><Picture Id="{}" {}/></Paragraph>
            <Paragraph Type="Action"><Text>After</Text></Paragraph></Content>
            <Images><Image Id="{}" Length="{}">{}</Image></Images>)",
                         id, c.sides, id, (bytes.size() + 3) / 4 * 4, base85::Encode(bytes)));
        PWPoint expected = c.shown;
        if (expected.x == 0) {
            const PWParagraphDesc paragraph = Text().GetParagraphDesc(PWRangeSpec(0));
            expected.x =
                paragraph.GetRightIndent() - paragraph.GetLeftIndent() - std::max(paragraph.GetFirstIndent(), 0);
            expected.y = static_cast<int>(std::lround(60.0 * expected.x / 3000));
            ASSERT_LT(expected.x, 3000) << c.sides;
        }
        for (int pass = 0; pass < 2; ++pass) {
            const textengine::EmbedRef record = Text().GetEmbedRefAt(0);
            ASSERT_TRUE(record) << c.sides;
            EXPECT_EQ(PWPoint(record->width, record->height), expected) << c.sides << " pass " << pass;
            EXPECT_EQ(PWEmbeddedImage(record).GetSize(), expected) << c.sides << " pass " << pass;
            EXPECT_GE(Text().GetOffsetRect(3).y - Text().GetOffsetRect(0).y, expected.y) << c.sides;
            // Saved, the picture keeps the size that it showed at.
            Reopen();
        }
    }
}

// Pictures in the texts that objects hold are read into those texts before the images are, as those of the script's
// own text are: without their sides, they too show their image, and keep its size when saved.
TEST_F(UnusualNodesTest, PictureWithoutItsSidesInsideAnotherTextTakesItsImagesSize) {
    const std::string id = PWUUIDTools::CreateUUID();
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(40, 30);
    Open(fmt::format(R"(<Content>
        <Paragraph Type="General"><DualDialogue>
          <Paragraph Type="Character"><Text>ANN</Text></Paragraph><Paragraph Type="Dialogue"><Text>See </Text>{0}</Paragraph>
          <Paragraph Type="Character"><Text>BEN</Text></Paragraph><Paragraph Type="Dialogue"><Text>No.</Text></Paragraph>
        </DualDialogue></Paragraph>
        <Paragraph Type="Scene Heading"><Text>OMITTED</Text><OmittedScene>
          <Paragraph Type="Scene Heading"><Text>INT. CELLAR - DAY</Text></Paragraph>
          <Paragraph Type="Action"><Text>Dust </Text>{0}</Paragraph>
        </OmittedScene></Paragraph>
        <Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>
        <AltCollection><Alt Id="3"><Paragraph><Text>Or </Text>{0}</Paragraph></Alt></AltCollection>
        <Images><Image Id="{1}" Length="{2}">{3}</Image></Images>)",
                     fmt::format(R"(<Picture Id="{}" Width="-1" Height="-1"/>)", id), id, (bytes.size() + 3) / 4 * 4,
                     base85::Encode(bytes)));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "saved and opened again");
        const textengine::EmbedRef blockRecord = Text().GetEmbedRefAt(0);
        ASSERT_TRUE(blockRecord);
        const PWEmbeddedDualDialogue block(&Text(), blockRecord);
        EXPECT_EQ(PictureSizeIn(*block.GetLeftText()), PWPoint(40, 30));
        // The block grows to show it, and the lines after it make room.
        EXPECT_GE(blockRecord->height, 30);
        EXPECT_EQ(blockRecord->height, block.GetSize().y);

        int offset = 0;
        const PWEmbeddedRef omitted = Text().FindEmbeddedRef(WalkDirection::Forward, offset, EmbedKind::OmittedScene);
        ASSERT_TRUE(omitted.IsValid());
        EXPECT_EQ(PictureSizeIn(*PWEmbeddedOmittedScene(omitted.GetEngineRecord()).GetText()), PWPoint(40, 30));

        ASSERT_NE(Text().GetAltManager().FindAltText(3), nullptr);
        EXPECT_EQ(PictureSizeIn(*Text().GetAltManager().FindAltText(3)), PWPoint(40, 30));
        Reopen();
    }
    // Put back in the script, the omitted scene's picture takes the room that it showed at.
    Script().GetScene(0).Restore();
    EXPECT_EQ(PictureSizeIn(Text()), PWPoint(40, 30));
}

// The header, the footer, the title page and the notes are read before the images too: there as well a picture without
// its sides shows its image and keeps its size when saved. A band makes room for it, but a picture taller than the
// band's margin is scaled down to it, and leaves the page its text.
TEST_F(UnusualNodesTest, PictureWithoutItsSidesBesideTheScriptTakesItsImagesSize) {
    const std::string id = PWUUIDTools::CreateUUID();
    const auto bytes = FixedPitchGraphicsFactory::MakePicture(40, 30);
    const std::string tallId = PWUUIDTools::CreateUUID();
    const auto tallBytes = FixedPitchGraphicsFactory::MakePicture(100, 600);
    Open(fmt::format(R"(<Content><Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>
        <HeaderAndFooter HeaderVisible="Yes" FooterVisible="Yes">
          <Header><Paragraph><Text>Top </Text>{0}</Paragraph></Header><Footer><Paragraph><Picture Id="{4}"/></Paragraph></Footer>
        </HeaderAndFooter>
        <TitlePage>
          <HeaderAndFooter HeaderVisible="Yes"><Header><Paragraph>{0}</Paragraph></Header></HeaderAndFooter>
          <Content><Paragraph Alignment="Center"><Text>THE UMBRELLA</Text></Paragraph><Paragraph>{0}</Paragraph></Content>
        </TitlePage>
        <ScriptNotes>
          <ScriptNote Id="10" RefId="20e00000-0000-4000-8000-000000000001" Name="Prop" Range="0,4">
            <Paragraph><Text>Like </Text>{0}</Paragraph></ScriptNote>
          <ScriptNote Id="12" ParentNoteId="20e00000-0000-4000-8000-000000000001" Name="Reply"><Paragraph>{0}</Paragraph></ScriptNote>
        </ScriptNotes>
        <Images><Image Id="{1}" Length="{2}">{3}</Image><Image Id="{4}" Length="{5}">{6}</Image></Images>)",
                     fmt::format(R"(<Picture Id="{}"/>)", id), id, (bytes.size() + 3) / 4 * 4, base85::Encode(bytes),
                     tallId, (tallBytes.size() + 3) / 4 * 4, base85::Encode(tallBytes)));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "opened" : "saved and opened again");
        const PWHeaderMgr& headers = Text().GetHeaderMgr();
        EXPECT_EQ(PictureSizeIn(headers.GetHeaderText()), PWPoint(40, 30));
        const PWPoint tall = PictureSizeIn(headers.GetFooterText());
        EXPECT_EQ(tall, PWPoint(6, Text().GetBottomMargin() - Text().GetFooterMargin()));
        EXPECT_GE(Text().GetHeaderFooterHeights().header, 30);
        EXPECT_GE(Text().GetHeaderFooterHeights().footer, tall.y);
        EXPECT_LT(Text().GetBottomInset(), Text().GetBottomMargin() + 12);

        PWMultiPageText& titlePage = *document->GetTitlePage();
        EXPECT_EQ(PictureSizeIn(titlePage), PWPoint(40, 30));
        EXPECT_EQ(PictureSizeIn(titlePage.GetHeaderMgr().GetHeaderText()), PWPoint(40, 30));

        const PWScriptNoteMgr& notes = *Text().GetScriptNoteMgr();
        ASSERT_NE(notes.GetNote(10), nullptr);
        EXPECT_EQ(PictureSizeIn(*notes.GetNote(10)->GetText()), PWPoint(40, 30));
        const auto replies = notes.GetReplies(notes.GetNote(10)->GetRefId());
        ASSERT_EQ(replies.size(), 1U);
        EXPECT_EQ(PictureSizeIn(*replies[0]->GetText()), PWPoint(40, 30));
        Reopen();
    }
}

// A block whose data a failing disk or a copy cut short has damaged is saved as what could be read of it, and all that
// stands around it opens again.
TEST_F(UnusualNodesTest, AScriptWithADamagedBlockStillSavesAndOpensAgain) {
    const struct {
        const char* name;
        EmbedKind kind;
        /// Whether the damage lies past the first text that the object holds.
        bool inSecondText;
        /// Words that come through whole, once the blocks are opened out.
        std::vector<std::string> kept;
    } cases[] = {
        {"the left column", EmbedKind::DualDialogue, false, {"Dust."}},
        {"the right column", EmbedKind::DualDialogue, true, {"Dust.", "ANN\rHi."}},
        {"the omitted scene", EmbedKind::OmittedScene, false, {"ANN\rHi.", "BEN\rNo."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(R"(<Content><Paragraph Type="Action"><Text>Before</Text></Paragraph>
            <Paragraph Type="General"><DualDialogue>
              <Paragraph Type="Character"><Text>ANN</Text></Paragraph><Paragraph Type="Dialogue"><Text>Hi.</Text></Paragraph>
              <Paragraph Type="Character"><Text>BEN</Text></Paragraph><Paragraph Type="Dialogue"><Text>No.</Text></Paragraph>
            </DualDialogue></Paragraph>
            <Paragraph Type="Scene Heading"><Text>OMITTED</Text><OmittedScene>
              <Paragraph Type="Scene Heading"><Text>INT. CELLAR - DAY</Text></Paragraph>
              <Paragraph Type="Action"><Text>Dust.</Text></Paragraph>
            </OmittedScene></Paragraph>
            <Paragraph Type="Action"><Text>After</Text></Paragraph></Content>)");
        int offset = 0;
        const textengine::EmbedRef record =
            Text().FindEmbeddedRef(WalkDirection::Forward, offset, c.kind).GetEngineRecord();
        ASSERT_TRUE(record && record->data);
        // The first text that the object holds starts with its length, after the block's length, the kind and the
        // value; the second follows it.
        std::vector<std::uint8_t> bytes(record->data.Records().begin(), record->data.Records().end());
        std::size_t at = 4 + 4 + 8;
        if (c.inSecondText)
            at += 4 + (std::size_t{bytes[at]} << 24 | std::size_t{bytes[at + 1]} << 16 |
                       std::size_t{bytes[at + 2]} << 8 | bytes[at + 3]);
        ASSERT_LT(at + 4, bytes.size());
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 4, 0x7f);
        record->data = textengine::ByteRef(std::span<const std::uint8_t>(bytes));

        ASSERT_NO_THROW(Reopen());
        const std::string words = WordsOf(Text());
        EXPECT_TRUE(words.starts_with("Before\r") && words.ends_with("\rAfter")) << words;
        Text().ExpandAllDualDialogue();
        for (int scene = 0; scene < Script().GetSceneCount(); ++scene)
            Script().GetScene(scene).Restore();
        for (const std::string& kept : c.kept)
            EXPECT_THAT(WordsOf(Text()), testing::HasSubstr(kept));
    }
}

constexpr char kLegacyNotes[] = R"(
    <Content><Paragraph Type="Action"><Text>One</Text></Paragraph>
        <Paragraph Type="Action"><ScriptNote Name="Here" Color="#000000000000" DateTime="2020-01-02T03:04:05">
            <Paragraph><Text>Body</Text></Paragraph></ScriptNote><Text>Two</Text></Paragraph></Content>
    <UnanchoredScriptNotes><ScriptNote Name="Nowhere"/></UnanchoredScriptNotes>
    <ScriptNoteDefinitions Active="4">
        <ScriptNoteDefinition ID="0" Name="Old"/><ScriptNoteDefinition ID="4"/><ScriptNoteDefinition ID="0" Name="Props"/>
    </ScriptNoteDefinitions>)";

TEST_F(UnusualNodesTest, NotesInTheContentAreAnchoredAtTheirParagraph) {
    Open(kLegacyNotes, 2);
    EXPECT_EQ(WordsOf(Text()), "One\rTwo");
    ASSERT_EQ(Notes().GetNoteCount(), 2);
    const PWScriptNote& note = *Notes().GetNoteAt(0);
    EXPECT_EQ(WordsOf(*note.GetText()), "Body");
    EXPECT_EQ(AnchorOf(note.GetId()), PWRange(4, 4));
    EXPECT_EQ(note.GetColor(), PWColor::kUnset);
    EXPECT_EQ(note.GetModificationDate(), note.GetCreationDate());
    EXPECT_EQ(AnchorOf(Notes().GetNoteAt(1)->GetId()), PWRange(0, 0));
    EXPECT_EQ(Notes().GetCurrentMarkerIndex(), 1);
}

TEST_F(UnusualNodesTest, NotesOfTheFirstVersionHaveOnlyTheirMarkersName) {
    Open(kLegacyNotes, 1);
    ASSERT_EQ(Notes().GetNoteCount(), 1);
    EXPECT_EQ(Notes().GetNoteAt(0)->GetType(), "Props");
    EXPECT_EQ(Notes().GetNoteAt(0)->GetName(), "");
}

TEST_F(UnusualNodesTest, OlderDocumentsSpellSomeSettingsOtherwise) {
    const std::string body = R"(<Revisions><Revision ID="1" Color="#000000000000"/></Revisions><Outlines Hidden="Yes"/>
        <SplitState SplitMode="Horizontal"><ScenePanel ActionVisible="No"/></SplitState>)";
    Open(body, 5);
    EXPECT_EQ(Text().GetRevisionMgr().GetActiveRevision().GetColor(), PWColor::kUnset);
    EXPECT_FALSE(Text().ShowsHiddenText());
    EXPECT_FALSE(Data().showsAction);
    EXPECT_EQ(document->GetSplitViewState().second.type, PWSplitViewState::PaneType::Scene);
    Open(body, 6);
    EXPECT_EQ(Text().GetRevisionMgr().GetActiveRevision().GetColor(), PWColor::kBlack);
}

TEST_F(UnusualNodesTest, CardsAcrossBeyondWhatThePaneOffersIsTheDefault) {
    for (const auto& [text, across] : {std::pair{"9", 9}, {"12", 2}, {"1000000", 2}, {"0", 2}}) {
        Open(fmt::format(R"(<SplitState SplitMode="Horizontal" CardsAcross="{}"/>)", text));
        EXPECT_EQ(Data().indexCards.cardsAcross, across) << text;
        Reopen();
        EXPECT_EQ(Data().indexCards.cardsAcross, across) << text;
    }
}

TEST_F(UnusualNodesTest, ASceneSavesItsCastsBeatsAsItAlwaysHas) {
    Open(R"(<Content><Paragraph Type="Scene Heading"><SceneProperties>
        <SceneArcBeats><CharacterArcBeat Name="CAT">Watches</CharacterArcBeat><CharacterArcBeat Name="DOG"/>
          <CharacterArcBeat Name="EVE"><Paragraph><Text Style="Italic">Leaves</Text><Text> &amp; stays</Text></Paragraph>
          <Paragraph Alignment="Center"><Text>Returns</Text></Paragraph></CharacterArcBeat></SceneArcBeats>
        </SceneProperties><Text>Int. Hall - Day</Text></Paragraph></Content>)");
    PWCastList cast = RunAt(0).GetCastList();
    cast.AddCharacter("BEN", PWAttributedString(PWFontDesc(PWFontSpec("Courier Prime"))), false,
                      CastListSortOrder::Custom);
    cast.AddCharacter("FAY", PWAttributedString("Sings"), false, CastListSortOrder::Custom);
    RunAt(0).SetCastList(std::move(cast));

    // As it was saved when each beat went through a text of its own.
    const std::string_view pinned = R"(<SceneArcBeats>
          <CharacterArcBeat Name="BEN">
            <Paragraph Alignment="Left" Spacing="1" SpaceBefore="0" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" FirstIndent="0.00" StartsNewPage="No" OutlineLevel="0"/>
          </CharacterArcBeat>
          <CharacterArcBeat Name="CAT">
            <Paragraph Alignment="Left" Spacing="1" SpaceBefore="0" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" FirstIndent="0.00" StartsNewPage="No" OutlineLevel="0">
              <Text Font="Courier Penwick" Size="12" Style="" RevisionID="0">Watches</Text>
            </Paragraph>
          </CharacterArcBeat>
          <CharacterArcBeat Name="DOG">
            <Paragraph Alignment="Left" Spacing="1" SpaceBefore="0" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" FirstIndent="0.00" StartsNewPage="No" OutlineLevel="0"/>
          </CharacterArcBeat>
          <CharacterArcBeat Name="EVE">
            <Paragraph Alignment="Left" Spacing="1" SpaceBefore="0" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" FirstIndent="0.00" StartsNewPage="No" OutlineLevel="0">
              <Text Font="Courier Penwick" Size="12" Style="Italic" RevisionID="0">Leaves</Text>
              <Text Font="Courier Penwick" Size="12" Style="" RevisionID="0"> &amp; stays</Text>
            </Paragraph>
            <Paragraph Alignment="Left" Spacing="1" SpaceBefore="0" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" FirstIndent="0.00" StartsNewPage="No" OutlineLevel="0">
              <Text Font="Courier Penwick" Size="12" Style="" RevisionID="0">Returns</Text>
            </Paragraph>
          </CharacterArcBeat>
          <CharacterArcBeat Name="FAY">
            <Paragraph Alignment="Left" Spacing="1" SpaceBefore="0" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" FirstIndent="0.00" StartsNewPage="No" OutlineLevel="0">
              <Text Font="Courier Penwick" Size="12" Style="" RevisionID="0">Sings</Text>
            </Paragraph>
          </CharacterArcBeat>
        )";
    const std::string saved = Saved();
    const std::size_t start = saved.find("<SceneArcBeats>");
    const std::size_t end = saved.find("</SceneArcBeats>");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(saved.substr(start, end - start), pinned);
}

TEST_F(UnusualNodesTest, AScenesBeatsAndIndentationReadBackAsTheyWereSaved) {
    Open(R"(<Content><Paragraph Type="Scene Heading"><SceneProperties>
        <SceneArcBeats><CharacterArcBeat Name="CAT">Watches</CharacterArcBeat><CharacterArcBeat Name="DOG"/>
          <CharacterArcBeat Name="EVE"><Paragraph Alignment="Center"/></CharacterArcBeat>
          <CharacterArcBeat Name="FAY"><Paragraph><Text Style="Italic">Leaves</Text></Paragraph></CharacterArcBeat>
        </SceneArcBeats></SceneProperties><Text>Int. Hall - Day</Text></Paragraph>
        <Paragraph Type="Action"><Text>  Two spaces lead,
  and a line break stands in the text.</Text></Paragraph></Content>)");
    const auto beats = [&] {
        std::vector<std::pair<std::string, PWAttributedString>> all;
        for (const PWCastMember& member : RunAt(0).GetCastList())
            all.emplace_back(member.GetName(), member.GetAttributedName());
        return all;
    };
    // Open, save and open again: from then on every save gives the same document, and the same file.
    document = OpenScript(Saved());
    const auto first = beats();
    const std::string text = Text().GetText(PWDocumentRangeSpec());
    const std::string saved = Saved();
    document = OpenScript(saved);
    EXPECT_EQ(beats(), first);
    EXPECT_EQ(Text().GetText(PWDocumentRangeSpec()), text);
    EXPECT_EQ(Saved(), saved);
    ASSERT_EQ(first.size(), 4U);
    EXPECT_EQ(first[0].second.GetText(), "Watches");
    EXPECT_TRUE(first[1].second.Empty());
    EXPECT_TRUE(first[2].second.Empty());
    EXPECT_EQ(first[3].second.GetText(), "Leaves");
    EXPECT_NE(text.find("  Two spaces lead,\n  and a line"), std::string::npos) << text;
}

} // namespace
