#include "tests/xml/support/EveryNodeDocument.h"

const std::string_view kEveryNodeDocument = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Penwick Version="6" DocumentType="Script" Template="No">
  <DocumentRef id="d0c00000-0000-4000-8000-000000000002" CloudDocId="cloud-7" DateTime="20240305T210700">
    <XRef id="d0c00000-0000-4000-8000-000000000001" DepotDocId="depot-3" DateTime="19700101T000001"/>
  </DocumentRef>
  <Content>
    <Paragraph Type="Outline 1" Color="#FFFF00000000">
      <Links><Link Type="ListItem" Id="bea70000-0000-4000-8000-000000000001"/></Links>
      <Text>Act one</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" Number="1A" Bookmark="Opening" Label="Kitchen">
      <SceneProperties Page="9" Length="9" Title="Rain" Color="#6363A7A7EFEF">
        <Summary><Paragraph><Text>She leaves.</Text></Paragraph></Summary>
        <SceneArcBeats>
          <CharacterArcBeat Name="ANNA"><Paragraph><Text Style="Italic">Resolves</Text></Paragraph></CharacterArcBeat>
          <CharacterArcBeat Name="CAT">Watches</CharacterArcBeat>
          <CharacterArcBeat Name="ANNA">Repeated</CharacterArcBeat>
        </SceneArcBeats>
        <SubordinateTo Type="PageGoal" Number="2.71828" Order="3"/>
        <AttributedTitle><Paragraph><Text Style="Bold">Rain</Text></Paragraph></AttributedTitle>
      </SceneProperties>
      <Text>Int. Kitchen - Day</Text>
    </Paragraph>
    <Paragraph Type="Action" Alignment="Center" LeftIndent="1.75">
      <Text RevisionID="2">Anna opens the </Text>
      <Text TagNumber="7">umbrella</Text>
      <Text AdditionMarkupID="add00000-0000-4000-8000-000000000001" AdditionMarkupTimestamp="1700000000"> slowly</Text>
      <Text>.</Text>
      <Picture Id="1ace0000-0000-4000-8000-000000000001" Width="40" Height="30"/>
      <UserParagraphData><Budget Cost="12,50"/></UserParagraphData>
    </Paragraph>
    <Paragraph Type="General">
      <DualDialogue>
        <DeletedText><DeletedTextLocation RevisionID="2" Offset="22"/></DeletedText>
        <SpellCheckIgnoreLists><IgnoredRanges><Range Start="11" End="15"/></IgnoredRanges></SpellCheckIgnoreLists>
        <Paragraph Type="Character"><Text>Anna</Text></Paragraph>
        <Paragraph Type="Unheard of"><Text>Hello zorb.</Text></Paragraph>
        <Paragraph Type="Character" Bookmark="Ben speaks"><Text>Ben</Text></Paragraph>
        <Paragraph Type="Dialogue"><Text Style="Underline">Goodbye.</Text><Alts Current="0"><AltId>8</AltId></Alts></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="Character"><Text>Anna</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Fine.</Text><Alts Current="1"><AltId>3</AltId><AltId>7</AltId></Alts></Paragraph>
    <Paragraph Type="Scene Heading" Number="2">
      <Text>OMITTED</Text>
      <OmittedScene>
        <Paragraph Type="Scene Heading"><SceneProperties Title="Cellar"/><Text>Int. Cellar - Day</Text></Paragraph>
        <Paragraph Type="Action"><Text>Dust &amp; [] webs.</Text></Paragraph>
      </OmittedScene>
    </Paragraph>
    <Paragraph Type="Scene Heading"><Text>Ext. Yard - Night</Text></Paragraph>
    <Paragraph Type="Lyric"><Text>Café 😀</Text></Paragraph>
    <Paragraph Type="Character"><Text>Ben</Text></Paragraph>
    <Paragraph Type="Parenthetical"><Text>(low)</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Run</Text><Text DeletionMarkupID="de100000-0000-4000-8000-000000000001" DeletionMarkupTimestamp="1700000100">.</Text></Paragraph>
    <Paragraph Type="Transition" AdditionMarkupID="add00000-0000-4000-8000-000000000002" AdditionMarkupTimestamp="1700000200"><Text>Cut to:</Text></Paragraph>
    <Paragraph Type="Shot"><Text>Close on the gate</Text></Paragraph>
    <Paragraph Type="Sequence"><Text>The chase</Text></Paragraph>
    <Paragraph Type="Outline 2"><Text>Turn</Text></Paragraph>
    <Paragraph Type="Outline 3"><Text>Beat</Text></Paragraph>
    <Paragraph Type="Summary"><Text>They flee.</Text></Paragraph>
    <Paragraph Type="Note"><Text>Shorter?</Text></Paragraph>
    <Paragraph Type="End of Act"><Text>End of act one</Text></Paragraph>
    <Paragraph Type="New Act"><Text>Act two</Text></Paragraph>
    <Paragraph Type="Cast List"><Text>ANNA, BEN</Text></Paragraph>
  </Content>
  <Watermarking Opacity="40" Position="Diagonal Ascending">
    <DynamicContent><Paragraph><Text>Draft</Text></Paragraph></DynamicContent>
    <Distribution><Name>Producer</Name></Distribution>
  </Watermarking>
  <HeaderAndFooter HeaderVisible="Yes" HeaderFirstPage="No" FooterVisible="Yes" FooterFirstPage="Yes" StartingPage="1">
    <Header><Paragraph Alignment="Right"><DynamicLabel Type="Page #"/><Text>.</Text>
      <UserParagraphData><Cue Offset="1">page</Cue></UserParagraphData></Paragraph></Header>
    <Footer><Paragraph><Text>Foot</Text><Tabstops><Tabstop Position="1.5in" Type="Right"/></Tabstops></Paragraph></Footer>
  </HeaderAndFooter>
  <SpellCheckIgnoreLists>
    <IgnoredRanges><Range Start="42" End="50"/></IgnoredRanges>
    <IgnoredWords><Word>zorb</Word><Word>Penwick</Word><Word>zorb</Word></IgnoredWords>
  </SpellCheckIgnoreLists>
  <PageLayout TopMargin="80" BottomMargin="70" HeaderMargin="30" FooterMargin="32" DocumentLeading="Tight"
              UsesSmartQuotes="No" BreakDialogueAndActionAtSentences="No">
    <PageSize Width="8.27" Height="11.69"/>
  </PageLayout>
  <WindowState Left="10" Top="20" Width="900" Height="700" Mode="Maximized"/>
  <TextState Scaling="125" Selection="27,31" ShowInvisibles="Yes"/>
  <UserDocumentData><Studio Name="North &amp; South">kept <b>as</b> it is</Studio></UserDocumentData>
  <ElementSettings Type="Lyric">
    <FontSpec Font="Courier Penwick" Size="12" Style="Italic"/>
    <ParagraphSpec Type="Lyric" Alignment="Left" LeftIndent="2.25" RightIndent="6.50" SpaceBefore="12"/>
    <Behavior PaginateAs="Action" ReturnKey="Lyric" TabKey="Action"/>
  </ElementSettings>
  <TitlePage><Content><Paragraph Alignment="Center"><Text>THE UMBRELLA</Text></Paragraph></Content></TitlePage>
  <Typewise>
    <Characters><Character>ANNA</Character><Character/><Character>BEN</Character></Characters>
    <Extensions><Extension>(V.O.)</Extension></Extensions>
    <SceneIntros Separator=". "><SceneIntro>INT</SceneIntro></SceneIntros>
    <Locations><Location>KITCHEN</Location></Locations>
    <TimesOfDay Separator=" - "><TimeOfDay>DAY</TimeOfDay></TimesOfDay>
  </Typewise>
  <MoresAndContinueds>
    <DialogueBreaks DialogueBottom="(PLUS)" DialogueTop="(SUITE)" BottomOfPage="Yes" TopOfNext="Yes" AutomaticCharacterContinueds="No"/>
    <SceneBreaks SceneBottomOfPage="Yes" SceneTopOfNext="No" ContinuedNumber="No" SceneBottom="(SUIVI)" SceneTop="SUIVI:"/>
  </MoresAndContinueds>
  <LockedPages>
    <LockedPage Position="0" LockLevel="0" LevelIndex="0" PageNumber="1" Deleted="0"/>
    <LockedPage Position="85" LockLevel="0" LevelIndex="1" PageNumber="2" Deleted="0"/>
  </LockedPages>
  <Revisions RevisionMode="Yes" ActiveSet="2" Location="6.5" RevisionsShown="All">
    <Revision ID="1" Name="Salmon Pink"/>
    <Revision ID="2" Name="Polish" PageColor="#C6C6EDEDFEFE" Color="#00000000FFFF" Style="Bold" Mark="+" FullRevision="Yes"/>
    <Revision ID="2" Name="Repeated"/>
  </Revisions>
  <DeletedText><DeletedTextLocation RevisionID="2" Offset="31"/></DeletedText>
  <SplitState SplitMode="Vertical" ActivePanel="2" SplitterPosition="400" CardsAcross="3" ShowSummary="No">
    <ScriptPanel DisplayMode="Page"/>
    <IndexCardPanel DisplayMode="Script"><FontSpec Font="No Such Face" Size="30"/></IndexCardPanel>
  </SplitState>
  <Macros>
    <Macro Name="Interior" Shortcut="None" Element="Scene Heading" Text="INT. " Transition="None">
      <Alias Text="ii" SmartReplace="Yes" Confirm="No" WordOnly="Yes" MatchCase="No"><ActivateIn Element="Action"/></Alias>
    </Macro>
  </Macros>
  <Actors>
    <Actor Name="Man 1" WinVoice="Low voice" MacVoice="Other" Speed="Very Fast" Pitch="Low"/>
    <Actor Name="Woman 1" Speed="brisk"/>
    <Actor Name="Man 1"/>
  </Actors>
  <Cast>
    <Narrator Actor="woman 1"><Element Type="action"/></Narrator>
    <Member Character="anna" Actor="WOMAN 1" Service="Studio">
      <Voices><Voice Service="Studio" Name="Alto"/><Voice Service="Studio" Name="Repeated"/></Voices>
    </Member>
    <Member Character="BEN" Actor="Nobody"/>
  </Cast>
  <SceneNumberOptions NumberScheme="A2" ShowNumbersOnLeft="No" ShowNumbersOnRight="true" LeftLocation="2cm" RightLocation="-1">
    <FontSpec Style="Bold"/>
  </SceneNumberOptions>
  <CastList SortOption="Custom order">
    <CustomOrder><Character>BEN</Character><Character/><Character>ANNA</Character></CustomOrder>
  </CastList>
  <CharacterHighlighting><Character Name="Anna" Color="#FFFFFFFF0000" Visible="Yes"/></CharacterHighlighting>
  <AltCollection>
    <Alt Id="3"><Paragraph><Text>Good.</Text></Paragraph></Alt>
    <Alt Id="8"><Paragraph><Text>Farewell.</Text></Paragraph></Alt>
  </AltCollection>
  <TargetScriptLength>90</TargetScriptLength>
  <ListItems>
    <ListItem Id="bea70000-0000-4000-8000-000000000001" Title="Storm" Type="Beat" Color="#EBEB62627B7B">
      <SubordinateTo Type="PageGoal" Number="2.5" Order="4" Length="0.1"/>
      <Content><Paragraph><Text>It breaks.</Text></Paragraph></Content>
    </ListItem>
    <ListItem Id="bea70000-0000-4000-8000-000000000002" Type="Structure"/>
    <ListItem Id="bea70000-0000-4000-8000-000000000003" Type="Note"/>
    <ListItem Id="bea70000-0000-4000-8000-000000000004" Type="PeerLink" EndCap="Arrow"
              StartPoint="bea70000-0000-4000-8000-000000000001" EndPoint="bea70000-0000-4000-8000-000000000002"/>
  </ListItems>
  <DisplayBoards>
    <DisplayBoard Type="StoryMap" Id="5a000000-0000-4000-8000-000000000001" Height="900" Width="3000" ScrollOrigin="40,80" ZoomLevel="150.000">
      <Lanes><Lane Id="1a000000-0000-4000-8000-000000000001" Label="Act One" Level="1" Type="Outline 1"/></Lanes>
      <Item Id="bea70000-0000-4000-8000-000000000001" LaneId="1a000000-0000-4000-8000-000000000001"/>
    </DisplayBoard>
    <DisplayBoard Type="Beat" Id="b0a40000-0000-4000-8000-000000000001" Height="2000" Width="2400" ScrollOrigin="0,120" ZoomLevel="75.000">
      <Item Id="bea70000-0000-4000-8000-000000000001" Left="40" Top="60" Width="240" Height="100" Visible="Title;PageGoal"/>
      <Item Id="bea70000-0000-4000-8000-000000000002" Left="400" Top="60" Width="240" Height="100"/>
      <Item Id="bea70000-0000-4000-8000-000000000004" Left="0" Top="0" Width="10" Height="10"/>
    </DisplayBoard>
  </DisplayBoards>
  <Writers><Writer Name="Jo" Color="#0000FFFF0000" Id="jo"/></Writers>
  <WriterMarkup State="On"><Markup Id="add00000-0000-4000-8000-000000000001" Type="TextAdded" WriterId="jo"/>
    <Markup Id="de100000-0000-4000-8000-000000000001" Type="TextDeleted" WriterId="jo"/>
    <Markup Id="add00000-0000-4000-8000-000000000002" Type="TextAdded" WriterId="jo"/></WriterMarkup>
  <TagData>
    <TagCategories>
      <TagCategory Id="ca700000-0000-4000-8000-000000000001" Name="Props" Number="5" Color="#FFFF00000000" Style="Bold"/>
    </TagCategories>
    <TagDefinitions>
      <TagDefinition Id="def00000-0000-4000-8000-000000000009" CatId="ca700000-0000-4000-8000-000000000001" Label=""/>
      <TagDefinition Id="def00000-0000-4000-8000-000000000001" CatId="ca700000-0000-4000-8000-000000000001" Number="1" Label="Umbrella">
        <LinkedTo>def00000-0000-4000-8000-000000000002</LinkedTo>
      </TagDefinition>
      <TagDefinition Id="def00000-0000-4000-8000-000000000002" CatId="ca700000-0000-4000-8000-000000000001" Number="2" Label="Rain"/>
    </TagDefinitions>
    <Tags><Tag Number="6"/><Tag Number="70000"/><Tag Number="7"><DefId>def00000-0000-4000-8000-000000000001</DefId></Tag></Tags>
  </TagData>
  <ScriptNotes>
    <ScriptNote Id="12" ParentNoteId="20e00000-0000-4000-8000-000000000002" Name="Reply"><Paragraph><Text>Agreed.</Text></Paragraph></ScriptNote>
    <ScriptNote Id="10" RefId="20e00000-0000-4000-8000-000000000001" Name="Prop" Range="42,50" Color="#EBEB62627B7B" Type="Art"
                DateTime="2024-03-05T21:07:00" DateModified="2024-03-06T08:00:00" WriterID="jo" WriterName="Jo">
      <Paragraph><Text>It’s red.</Text></Paragraph>
    </ScriptNote>
    <ScriptNote Id="11" RefId="20e00000-0000-4000-8000-000000000002" Name="Cue" Range="61,61" Subrange="17,20"/>
  </ScriptNotes>
  <ScriptNavigatorPreferences>
    <TableColumnSettings id="aaaaaaaa-0000-4000-8000-000000000001" TableIdentifier="NavDynScenes" Label="Scenes" IsSortAscending="No" SortColumn="Page">
      <Column Width="65">Order</Column><Column Width="70">Page</Column>
    </TableColumnSettings>
    <TableColumnSettings id="bbbbbbbb-0000-4000-8000-000000000002" TableIdentifier="NavDynTags" Label="Props only"/>
  </ScriptNavigatorPreferences>
  <Characters>
    <TableColumnSettings id="cccccccc-0000-4000-8000-000000000003" TableIdentifier="NavDynCharacters" IsSortAscending="Yes" SortColumn="Character">
      <Column Width="150">Character</Column><Column Width="50" UserType="TraitColumnType">Role</Column>
    </TableColumnSettings>
    <CharacterTraitData>
      <Traits>
        <Trait Name="Role" ID="3f0e7a52-5a0c-4f43-9a3c-111111111111" Type="text">
          <Attributes><Attribute ID="3f0e7a52-5a0c-4f43-9a3c-222222222222">Lead</Attribute></Attributes>
        </Trait>
      </Traits>
      <Holders><Holder Name="ANNA"><Attributes><Attribute ID="3f0e7a52-5a0c-4f43-9a3c-222222222222"/></Attributes></Holder></Holders>
    </CharacterTraitData>
    <ChartOptions Identifier="InclusivityAnalysis">
      <FilterSets><FilterSet Default="Yes"><Filter Name="Trait" Index="0" Value="Role"><Match>Lead</Match></Filter></FilterSet></FilterSets>
    </ChartOptions>
  </Characters>
  <Navigator><Tabs>
    <Tab id="bbbbbbbb-0000-4000-8000-000000000002" Selected="Yes"/><Tab id="aaaaaaaa-0000-4000-8000-000000000001"/>
    <Tab id="cccccccc-0000-4000-8000-000000000003"/>
  </Tabs></Navigator>
  <Images><Image Id="1ace0000-0000-4000-8000-000000000001" Length="8" Path="dot.png">!!!!v
    ~</Image></Images>
  <Outlines Paragraphs="Show" StructureLines="Show"/>
</Penwick>
)xml";
