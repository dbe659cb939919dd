#include "tests/xml/support/XMLDocumentTest.h"

#include "core/color/PWColorUtils.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFile.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWVoiceNames.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/text/PWSPTextData.h"
#include "text/pages/PWHeaderMgr.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using XMLSettings = XMLDocumentTest;

TEST_F(XMLSettings, TheDefaultElementsComeBackUnchanged) {
    const PWElementList defaults = Script().GetElementList();
    Reopen();
    EXPECT_EQ(Script().GetElementList(), defaults);
}

TEST_F(XMLSettings, AnElementSpacedBeyondWhatPointsCountIsSavedAtTheMost) {
    // As an element read from a damaged stream may be.
    Script().GetElementList().FindElementByName("Action")->GetParagraphSpec().SetSpaceBefore(1 << 30);
    EXPECT_THAT(Saved(),
                HasSubstr(R"(<ParagraphSpec Type="Action" Alignment="Left" Spacing="1" SpaceBefore="2147483647")"));
}

TEST_F(XMLSettings, TheScreenplayTemplateIsANewScript) {
    const std::string templates = PWDirectoryFactory::GetInstance()->GetTemplatesDirectorySpec().GetFullPath();
    const auto opened = std::make_shared<PWSPDocument>();
    ASSERT_TRUE(opened->ReadXMLFile(PWFile(PWFileSpec(templates + "Script/Screenplay.pwxt"))));

    EXPECT_TRUE(opened->WasOpenedAsTemplate());
    EXPECT_EQ(DumpScript(*opened->GetScript()), Dump());
    const auto elementsToTypewise = [](const std::string& saved) {
        return saved.substr(0, saved.find("</Typewise>")).substr(saved.find("<ElementSettings"));
    };
    EXPECT_EQ(elementsToTypewise(SaveToString(*opened)), elementsToTypewise(Saved()));
    EXPECT_EQ(opened->GetScript()->GetActorList().size(), Script().GetActorList().size());
}

TEST_F(XMLSettings, ElementsAreLaidOverTheDefaults) {
    const int defaultCount = Script().GetElementList().GetCount();
    Open(
        R"(<ElementSettings Type="Dialogue"><FontSpec Size="10"/><ParagraphSpec SpaceBefore="20" LeftIndent="2.54cm"/><Behavior Shortcut="2"/></ElementSettings>
        <ElementSettings Type="Lyric"><FontSpec Style="Italic"/><Behavior PaginateAs="Dialogue" Shortcut="2"/></ElementSettings>
        <ElementSettings Type="Shot"><Behavior Shortcut="" WinShortcut=""/></ElementSettings><ElementSettings/>
        <Content><Paragraph Type="Lyric"><Text>La</Text></Paragraph></Content>)");
    Reopen();

    const PWElementList& elements = Script().GetElementList();
    EXPECT_EQ(elements.GetCount(), defaultCount + 1);
    const PWElement& dialogue = elements.GetElementAt(0);
    EXPECT_EQ(dialogue.GetParagraphSpec().GetSpaceBefore(), 2);
    EXPECT_EQ(dialogue.GetParagraphSpec().GetLeftIndent(), 72);
    EXPECT_EQ(dialogue.GetParagraphSpec().GetRightIndent(), 432);
    EXPECT_EQ(dialogue.GetWinShortcut(), "2");
    EXPECT_EQ(elements.GetElementAt(1).GetElementClass(), ElementType::Dialogue);
    for (const char* name : {"Lyric", "Shot", "Action"})
        EXPECT_EQ(elements.FindElementByName(name)->GetWinShortcut(), "") << name;
    EXPECT_EQ(Dump(), (Paragraphs{{"Lyric", "La"}}));
    EXPECT_TRUE(Text().GetFontDesc(PWRange(0, 2)).HasStyle(PWStyleBits::Italic));
}

TEST_F(XMLSettings, AnElementDefinedTwiceKeepsItsFirstDefinition) {
    const int defaultCount = Script().GetElementList().GetCount();
    Open(R"(<ElementSettings Type="Dialogue"><FontSpec Size="10"/></ElementSettings>
        <ElementSettings Type="Lyric"><Behavior PaginateAs="Dialogue"/></ElementSettings>
        <ElementSettings Type="Dialogue"><FontSpec Size="14"/></ElementSettings>
        <ElementSettings Type="Lyric"><Behavior PaginateAs="Action"/></ElementSettings>
        <Content><Paragraph Type="Dialogue"><Text>Hi.</Text></Paragraph><Paragraph Type="Lyric"><Text>La</Text></Paragraph></Content>)");
    Reopen();

    const PWElementList& elements = Script().GetElementList();
    EXPECT_EQ(elements.GetCount(), defaultCount + 1);
    const auto named = [&](std::string_view name) {
        return std::ranges::count(elements, name, [](const PWElement& element) { return element.GetName(); });
    };
    EXPECT_EQ(named("Dialogue"), 1);
    EXPECT_EQ(named("Lyric"), 1);
    EXPECT_EQ(elements.FindElementByName("Dialogue")->GetFontSpec().GetSize(), 10);
    EXPECT_EQ(elements.FindElementByName("Lyric")->GetElementClass(), ElementType::Dialogue);
    EXPECT_EQ(Dump(), (Paragraphs{{"Dialogue", "Hi."}, {"Lyric", "La"}}));
}

TEST_F(XMLSettings, AClassThatIsNoneOfTheNineIsKept) {
    // As the stage play's template names its acts' class, or another program anything at all.
    Open(R"(<ElementSettings Type="New Act"><Behavior PaginateAs="New Act"/></ElementSettings>
        <ElementSettings Type="Lyric"><Behavior PaginateAs="Nonsense"/></ElementSettings>)");
    for (const char* name : {"New Act", "Lyric"})
        EXPECT_EQ(Script().GetElementList().FindElementByName(name)->GetElementClass(), ElementType::Invalid) << name;
    EXPECT_THAT(Saved(), HasSubstr(R"(<Behavior PaginateAs="New Act")"));
    Reopen();
    for (const char* name : {"New Act", "Lyric"})
        EXPECT_EQ(Script().GetElementList().FindElementByName(name)->GetElementClass(), ElementType::Invalid) << name;
}

TEST_F(XMLSettings, OlderOutlinesAreConverted) {
    const char* body =
        R"(<ElementSettings Type="Outline 1"><Behavior PaginateAs="General" ReturnKey="Outline Body"/><Outline Level="1"/></ElementSettings>
        <ElementSettings Type="Outline Body"/><ElementSettings Type="Outline 4"/>
        <Content><Paragraph Type="Outline Body"/><Paragraph Type="Outline 4"/></Content>)";
    Open(body, 5);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(Dump(), (Paragraphs{{"Summary", ""}, {"Note", ""}}));
    const PWElement& heading = Script().GetElementList().GetElementAt(0);
    EXPECT_EQ(heading.GetReturnKey(), "Summary");
    EXPECT_EQ(heading.GetOutlineLevel(), 7);
    EXPECT_EQ(heading.GetElementClass(), ElementType::Outline);

    Open(body, 6);
    EXPECT_EQ(Dump(), (Paragraphs{{"Outline Body", ""}, {"Outline 4", ""}}));
}

TEST_F(XMLSettings, TheFirstVersionMayHaveNoCastLists) {
    const char* body = R"(<PageLayout><AutoCastList AutomaticallyGenerate="No"/></PageLayout>
        <Content><Paragraph Type="Cast List"><Text>A</Text></Paragraph></Content>)";
    Open(body, 1);
    EXPECT_EQ(Dump().at(0).first, "General");
    Open(body, 2);
    EXPECT_EQ(Dump().at(0).first, "Cast List");
}

TEST_F(XMLSettings, PageLayout) {
    Open(
        R"(<PageLayout TopMargin="90" FooterMargin="x" DocumentLeading="Tight" UsesSmartQuotes="No" ForegroundColor="#FFFFFFFFFFFF"
        BackgroundColor="#000000000000" BreakDialogueAndActionAtSentences="No"><PageSize Width="8.26" Height="11.69"/></PageLayout>)");
    Reopen();
    EXPECT_EQ(Text().GetTopMargin(), 90);
    EXPECT_EQ(Text().GetFooterMargin(), 36);
    EXPECT_EQ(Text().GetDocumentLeading(), DocumentLeading::Tight);
    EXPECT_FALSE(Text().GetSmartQuotes());
    EXPECT_FALSE(Text().GetBreakDialogueAndActionAtSentences());
    EXPECT_EQ(Text().GetPageColorValue(), PWColor::kBlack);
    EXPECT_EQ(Text().GetPageSizeName(), "A4");
    EXPECT_EQ(Text().GetParagraphDesc(PWRangeSpec(0)).GetRightIndent(), 540);

    Open(R"(<PageLayout TopMargin="400" BottomMargin="2000000000"><PageSize Width="wide" Height="11"/></PageLayout>)");
    EXPECT_EQ(Text().GetTopMargin() + Text().GetBottomMargin(), 144);
    EXPECT_EQ(Text().GetPaperWidth(), 8.5);
}

TEST_F(XMLSettings, HeadersWatermarkAndWindow) {
    Open(
        R"(<HeaderAndFooter HeaderFirstPage="Yes" HeaderVisible="no" StartingPage="5"><Header><Paragraph Alignment="Right" RightIndent="7.25">
        <DynamicLabel Type="Last Revised" Style="Bold"/><DynamicLabel Type="Weather"/><Text>.</Text></Paragraph></Header></HeaderAndFooter>
        <Watermarking Opacity="30"><DynamicContent><Paragraph><Text>DRAFT</Text></Paragraph></DynamicContent>
        <Distribution><Name>Ann</Name></Distribution><WatermarkImage Height="9">data</WatermarkImage></Watermarking>
        <WindowState Left="-5" Top="20" Width="800" Height="600" Mode="Maximized"/>)");
    Reopen();

    const PWHeaderMgr& headers = Text().GetHeaderMgr();
    EXPECT_TRUE(headers.IsHeaderVisible() && headers.IsHeaderOnFirstPage());
    EXPECT_EQ(headers.GetStartingPage(), 4);
    EXPECT_EQ(headers.GetHeaderText().GetText(PWDocumentRangeSpec()), "[].");
    EXPECT_EQ(headers.GetFooterText().GetLength(), 0);
    EXPECT_EQ(Text().GetWatermarkText(), "DRAFT");
    for (const char* kept :
         {R"(Type="Collated Revisions")", R"(Style="Bold")", R"(RightIndent="7.25")", R"(Opacity="30")",
          "<Name>Ann</Name>", R"(Height="9">data<)", R"(Left="0" Top="20" Width="800" Height="600" Mode="Maximized")"})
        EXPECT_THAT(Saved(), HasSubstr(kept));
}

TEST_F(XMLSettings, AFileWithoutHeaderAndFooterHasNone) {
    // Every save writes the element, and a title page is read the same way, where the default page number would
    // number pages that never had one; what a file leaves out it does without.
    Open(R"(<Content><Paragraph><Text>one</Text></Paragraph></Content>
        <TitlePage><Content><Paragraph><Text>TITLE</Text></Paragraph></Content></TitlePage>)");
    for (const PWMultiPageText* text : {static_cast<PWMultiPageText*>(&Text()), document->GetTitlePage().get()}) {
        const PWHeaderMgr& headers = text->GetHeaderMgr();
        EXPECT_EQ(headers.GetHeaderText().GetLength(), 0);
        EXPECT_EQ(headers.GetFooterText().GetLength(), 0);
    }
    Reopen();
    EXPECT_EQ(Text().GetHeaderMgr().GetHeaderText().GetLength(), 0);
}

TEST_F(XMLSettings, LockedPagesAndMarks) {
    Open(R"xml(<Content><Paragraph><Text>one</Text></Paragraph><Paragraph><Text>two</Text></Paragraph></Content>
        <LockedPages><LockedPage Position="4" LockLevel="1" PageNumber="1A" RevisionIDAtPageCreation="2"/><LockedPage Position="8"/><LockedPage/>
        <LockedPage Position="0" LockLevel="-5" PageNumber="1"/></LockedPages>
        <MoresAndContinueds><DialogueBreaks DialogueBottom="(MAS)" DialogueTop="" BottomOfPage="YES" TopOfNext="maybe"/><SceneBreaks SceneTopOfNext="Yes"/></MoresAndContinueds>)xml");
    Reopen();

    PWPageRun inserted(4, 0, 1, "1A");
    inserted.revisionIDAtPageCreation = 2;
    EXPECT_EQ(Text().GetLockedPageMgr().GetPageRuns(), (std::vector{PWPageRun(0, 0, 0, "1"), inserted}));
    EXPECT_EQ(Text().CountPages(), 2);
    const PWMoreContinued& marks = Script().GetMoreContinued();
    EXPECT_EQ(marks.GetDialogueBottomText() + marks.GetDialogueTopText(), "(MAS)(CONT'D)");
    EXPECT_FALSE(marks.GetDialogueBottomOfPage());
    EXPECT_TRUE(marks.GetDialogueTopOfNext() && marks.GetSceneTopOfNext());
}

TEST_F(XMLSettings, NoneIsNeitherAKeyNorAnElement) {
    Open(R"(<Macros><Macro Name="Bare" Text="x"/><Macro Name="Day" Shortcut="Ctrl+Alt+K" Element="Action" Text=" - DAY">
        <Alias Text="dd" MatchCase="Yes"><ActivateIn Element="Scene Heading"/></Alias></Macro></Macros>)");
    Reopen();

    const std::vector<PWMacroObject>& macros = Text().GetData().macros;
    ASSERT_EQ(macros.size(), 2U);
    EXPECT_EQ(macros[0].GetShortcutText() + macros[0].GetElement() + macros[0].GetTransition(), "");
    EXPECT_EQ(macros[0].GetFlags(), PWMacroSmartReplace);
    EXPECT_EQ(macros[1].GetShortcut(), "011K");
    EXPECT_EQ(macros[1].GetFlags(), PWMacroMatchCase);
    EXPECT_TRUE(macros[1].IsActiveIn("Scene Heading"));
    EXPECT_FALSE(macros[1].IsActiveIn("Action"));
}

/// Knows one voice by name, as the speech engine would.
class OneInstalledVoice : public PWVoiceNames {
public:
    std::string GetVoiceNameOrID(const std::string& id) const override {
        return id == "en-us+f3" ? "English (America), female3" : id;
    }
    std::string GetVoiceIDOrName(const std::string& text) const override {
        return text == "English (America), female3" ? "en-us+f3" : text;
    }
};

TEST_F(XMLSettings, InstalledVoicesAreStoredByTheirNamesAndOthersByTheirIds) {
    const PWScopedInstance<PWVoiceNames> names(std::make_unique<OneInstalledVoice>());
    Script().GetActorList() = {
        PWActor("Her", {"en-us+f3", PWVoiceSpec::Speed::Fast, PWVoiceSpec::Pitch::Low, PWVoiceSpec::Gender::Female,
                        PWVoiceSpec::Age::Adult}),
        PWActor("Him", {"Other", "HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Mark", PWVoiceSpec::Speed::Medium,
                        PWVoiceSpec::Pitch::Normal, PWVoiceSpec::Gender::Male, PWVoiceSpec::Age::Adult})};
    EXPECT_THAT(Saved(), HasSubstr(R"(<Actor Name="Her" MacVoice="" WinVoice="English (America), female3")"));
    EXPECT_THAT(Saved(), HasSubstr(R"(WinVoice="HKEY_LOCAL_MACHINE\Voices\Tokens\Mark")"));
    Reopen();
    ASSERT_EQ(Script().GetActorList().size(), 2u);
    EXPECT_EQ(Script().GetActorList()[0].GetVoiceSpec().GetID(), "en-us+f3");
    EXPECT_EQ(Script().GetActorList()[1].GetVoiceSpec().GetID(), "HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Mark");
    EXPECT_EQ(Script().GetActorList()[1].GetVoiceSpec().GetMacVoiceID(), "Other");
}

TEST_F(XMLSettings, AScriptWithoutTypewiseListsOffersThoseOfANewScript) {
    Open(R"(<Content><Paragraph Type="Character"><Text>MARA</Text></Paragraph></Content>)");
    EXPECT_EQ(Text().GetData().GetNames(TypewiseKind::SceneIntros), (std::vector<std::string>{"INT", "EXT", "I/E"}));
    EXPECT_THAT(Text().GetData().GetNames(TypewiseKind::Transitions), testing::Contains("CUT TO:"));
    EXPECT_TRUE(Text().GetData().characters.empty());

    Open(R"(<Content/><Typewise><SceneIntros Separator=": "><SceneIntro>EST</SceneIntro></SceneIntros></Typewise>)");
    EXPECT_EQ(Text().GetData().GetNames(TypewiseKind::SceneIntros), std::vector<std::string>{"EST"});
    EXPECT_TRUE(Text().GetData().GetNames(TypewiseKind::Transitions).empty()) << "the script's own lists stand";
    EXPECT_EQ(Text().GetData().sceneIntroSeparator, ": ");
}
