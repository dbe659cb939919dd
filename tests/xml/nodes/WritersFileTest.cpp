#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/PWRevisionObject.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPScrapText.h"
#include "tests/xml/support/NodeTest.h"

#include <fmt/format.h>

#include <regex>

namespace {

// A script as a writer leaves it and another program writes it: numbered scenes, a locked page 1A, revision marks of
// three sets, the tracked changes of two writers, a bookmark, alternates, tags, and notes of every kind.
constexpr std::string_view kWritersFile = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Penwick Version="6" DocumentType="Script" Template="No">
  <Content>
    <Paragraph Type="Scene Heading" Number="1" Bookmark="Hall"><Text>INT. HALL - DAY</Text></Paragraph>
    <Paragraph Type="Action">
      <Text RevisionID="1">Jo walks </Text><Text RevisionID="3" TagNumber="4">in</Text><Text>.</Text>
    </Paragraph>
    <Paragraph Type="Scene Heading" Number="1A"><Text>INT. STAIRS - NIGHT</Text></Paragraph>
    <Paragraph Type="Action">
      <Text>She </Text>
      <Text AdditionMarkupID="add00000-0000-4000-8000-000000000001" AdditionMarkupTimestamp="1700000000">runs</Text>
      <Text DeletionMarkupID="de100000-0000-4000-8000-000000000001" DeletionMarkupTimestamp="1700000100"> fast</Text>
      <Text>.</Text>
    </Paragraph>
    <Paragraph Type="General">
      <DualDialogue>
        <Paragraph Type="Character"><Text>ANNA</Text></Paragraph>
        <Paragraph Type="Dialogue"><Text>Hello there.</Text></Paragraph>
        <Paragraph Type="Character"><Text>BEN</Text></Paragraph>
        <Paragraph Type="Dialogue"><Text>Goodbye now.</Text></Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Type="Character"><Text>BEN</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text TagNumber="5">Fine.</Text><Alts Current="1"><AltId>3</AltId><AltId>7</AltId></Alts></Paragraph>
    <Paragraph Type="Scene Heading" Number="2"
               AdditionMarkupID="add00000-0000-4000-8000-000000000002" AdditionMarkupTimestamp="1700000200">
      <Text>EXT. ROOF - DAY</Text>
    </Paragraph>
    <Paragraph Type="Action"><Text RevisionID="2">The end.</Text></Paragraph>
  </Content>
  <LockedPages>
    <LockedPage Position="0" LockLevel="0" LevelIndex="0" PageNumber="1" Deleted="0"/>
    <LockedPage Position="49" LockLevel="1" LevelIndex="1" PageNumber="1A" Deleted="0"/>
  </LockedPages>
  <Revisions RevisionMode="Yes" ActiveSet="3" RevisionsShown="All">
    <Revision ID="1" Name="Blue" Color="#00000000FFFF" Mark="*"/>
    <Revision ID="2" Name="Pink" PageColor="#FFFFC0C0CBCB" Color="#FFFF00000000" Mark="+" Style="Bold"/>
    <Revision ID="3" Name="Yellow" Color="#FFFFFFFF0000" Mark="#" FullRevision="Yes"/>
  </Revisions>
  <AltCollection>
    <Alt Id="3"><Paragraph><Text>Good.</Text></Paragraph></Alt>
    <Alt Id="7"><Paragraph><Text>Fine.</Text></Paragraph></Alt>
  </AltCollection>
  <Writers><Writer Name="Jo" Color="#0000FFFF0000" Id="jo"/><Writer Name="Sam" Color="#FFFF00000000" Id="sam"/></Writers>
  <WriterMarkup State="On">
    <Markup Id="add00000-0000-4000-8000-000000000001" Type="TextAdded" WriterId="jo"/>
    <Markup Id="de100000-0000-4000-8000-000000000001" Type="TextDeleted" WriterId="sam"/>
    <Markup Id="add00000-0000-4000-8000-000000000002" Type="TextAdded" WriterId="sam"/>
  </WriterMarkup>
  <TagData>
    <TagCategories>
      <TagCategory Id="ca700000-0000-4000-8000-000000000001" Name="Props" Number="1" Color="#FFFF00000000" Style="Bold"/>
      <TagCategory Id="ca700000-0000-4000-8000-000000000002" Name="Sound" Number="2" Color="#00000000FFFF"/>
      <TagCategory Id="ca700000-0000-4000-8000-000000000003" Name="Extras" Number="3"/>
    </TagCategories>
    <TagDefinitions>
      <TagDefinition Id="def00000-0000-4000-8000-000000000001" CatId="ca700000-0000-4000-8000-000000000001" Number="1" Label="Door"/>
      <TagDefinition Id="def00000-0000-4000-8000-000000000002" CatId="ca700000-0000-4000-8000-000000000002" Number="2" Label="Bell"/>
      <TagDefinition Id="def00000-0000-4000-8000-000000000003" CatId="ca700000-0000-4000-8000-000000000003" Number="3" Label="Crowd"/>
    </TagDefinitions>
    <Tags>
      <Tag Number="4"><DefId>def00000-0000-4000-8000-000000000001</DefId></Tag>
      <Tag Number="5"><DefId>def00000-0000-4000-8000-000000000002</DefId><DefId>def00000-0000-4000-8000-000000000003</DefId></Tag>
    </Tags>
  </TagData>
  <ScriptNotes>
    <ScriptNote Id="1" RefId="20e00000-0000-4000-8000-000000000001" Name="Span" Range="16,62" Color="#EBEB62627B7B"
                Type="Story" DateTime="2024-03-05T21:07:00" DateModified="2024-03-06T08:00:00" WriterID="jo" WriterName="Jo">
      <Paragraph><Text>Across three paragraphs.</Text></Paragraph>
    </ScriptNote>
    <ScriptNote Id="2" RefId="20e00000-0000-4000-8000-000000000002" ParentNoteId="20e00000-0000-4000-8000-000000000001"
                Name="Reply" Range="16,62" DateTime="2024-03-07T10:00:00" WriterID="sam" WriterName="Sam">
      <Paragraph><Text>Agreed.</Text></Paragraph>
    </ScriptNote>
    <ScriptNote Id="3" RefId="20e00000-0000-4000-8000-000000000003" Name="" Range="20,20" DateTime="2024-03-05T21:07:00"/>
    <ScriptNote Id="4" RefId="20e00000-0000-4000-8000-000000000004" Name="On the block" Range="64,65" DateTime="2024-03-05T21:07:00">
      <Paragraph><Text>Both at once?</Text></Paragraph>
    </ScriptNote>
    <ScriptNote Id="5" RefId="20e00000-0000-4000-8000-000000000005" Name="Left" Range="64,64" Subrange="5,10" DateTime="2024-03-05T21:07:00">
      <Paragraph><Text>Louder.</Text></Paragraph>
    </ScriptNote>
    <ScriptNote Id="6" RefId="20e00000-0000-4000-8000-000000000006" Name="Right" Range="64,64" Subrange="22,29" DateTime="2024-03-05T21:07:00">
      <Paragraph><Text>Softer.</Text></Paragraph>
    </ScriptNote>
    <ScriptNote Id="7" RefId="20e00000-0000-4000-8000-000000000007" Name="Last" Range="101,101" DateTime="2024-03-05T21:07:00">
      <Paragraph><Text>The very end.</Text></Paragraph>
    </ScriptNote>
  </ScriptNotes>
</Penwick>
)xml";

class WritersFileTest : public NodeTest {
protected:
    PWScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    PWTagManager& Tags() { return Script().AccessTagManager(); }

    [[nodiscard]] std::string WriterAt(int offset, bool added) {
        const PWFontDesc look = Text().GetFontDesc(PWRangeSpec(offset, offset + 1));
        const int number = added ? look.GetTrackedAdditionNumber() : look.GetTrackedDeletionNumber();
        return number > 0 ? document->GetWriterManager().GetWriter(number).GetName() : std::string();
    }
    [[nodiscard]] std::vector<std::string> TagsAt(int offset) {
        std::vector<std::string> labels;
        for (const PWUUID& id : Tags().GetElementInstances(
                 static_cast<TagElementId>(Text().GetFontDesc(PWRangeSpec(offset, offset + 1)).GetTagNumber())))
            labels.push_back(Tags().FindDefinition(id)->Label());
        return labels;
    }
    [[nodiscard]] std::vector<PWSPScrapNoteScrapItem> ColumnNotes(DualColumn column) {
        return PWEmbeddedDualDialogue(&Text(), Text().GetEmbedRefAt(kBlock)).GetScrap(column).GetNoteItems();
    }

    static constexpr int kBlock = 64;
};

TEST_F(WritersFileTest, WhatAWriterSetsComesBackTheSameFromEverySave) {
    document = OpenScript(kWritersFile);
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{});
    // The writer renames a category and gives it another colour, and deletes another with its tags.
    PWFontDesc green;
    green.SetTextColor(PWColor(0, 0xFFFF, 0));
    const PWUUID sound("ca700000-0000-4000-8000-000000000002");
    ASSERT_TRUE(Tags().EditCategory(sound, "Sounds", green));
    Tags().RemoveCategoryAndDefinitions(PWUUID("ca700000-0000-4000-8000-000000000003"));
    const PWScriptNoteRunsMgr::Ranges anchors = Text().GetScriptNoteRunsMgr()->GetRanges();

    const std::string first = Saved();
    document = OpenScript(first);
    EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{});
    // A save makes new identifiers for the tracked changes, the same changes of the same writers.
    EXPECT_EQ(WithMarkupsNumbered(Saved()), WithMarkupsNumbered(first));

    // Notes: across paragraphs with a reply, empty, on the block, in each column, at the very end.
    EXPECT_EQ(Text().GetScriptNoteRunsMgr()->GetRanges(), anchors);
    EXPECT_EQ(Text().GetScriptNoteRunsMgr()->GetRun(7)->GetRange(), PWRange(Text().GetLength(), Text().GetLength()));
    const auto replies = Notes().GetReplies(Notes().GetNote(1)->GetRefId());
    ASSERT_EQ(replies.size(), 1U);
    EXPECT_EQ(WordsOf(*replies[0]->GetText()) + replies[0]->GetWriter().GetName(), "Agreed.Sam");
    EXPECT_EQ(WordsOf(*Notes().GetNote(3)->GetText()), "");
    const auto left = ColumnNotes(DualColumn::Left);
    const auto right = ColumnNotes(DualColumn::Right);
    ASSERT_EQ(left.size(), 1U);
    ASSERT_EQ(right.size(), 1U);
    EXPECT_EQ(std::pair(left[0].anchorOffset, left[0].anchorLength), std::pair(5, 5));
    EXPECT_EQ(std::pair(right[0].anchorOffset, right[0].anchorLength), std::pair(4, 7));
    EXPECT_EQ(WordsOf(*left[0].note.GetText()) + WordsOf(*right[0].note.GetText()), "Louder.Softer.");

    // Tags and their categories as the writer left them.
    EXPECT_EQ(TagsAt(25), std::vector<std::string>{"Door"});
    EXPECT_EQ(TagsAt(71), std::vector<std::string>{"Bell"});
    const PWTagCategory* sounds = Tags().FindCategory(sound);
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->Name(), "Sounds");
    EXPECT_EQ(sounds->AccessFontDesc().GetTextColor(), PWColor(0, 0xFFFF, 0));
    EXPECT_EQ(Tags().FindCategory(PWUUID("ca700000-0000-4000-8000-000000000003")), nullptr);
    EXPECT_EQ(Tags().FindCategory(PWUUID("ca700000-0000-4000-8000-000000000001"))->AccessFontDesc().GetStyle(),
              PWStyleBits::Bold);

    // Revision marks of three sets, and the changes of two writers.
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    ASSERT_EQ(revisions.GetRevisionIds(), (std::vector{1, 2, 3}));
    EXPECT_EQ(revisions.FindRevision(2)->GetColor(), PWColor(0xFFFF, 0, 0));
    EXPECT_EQ(revisions.FindRevision(2)->GetRevisionString() + revisions.FindRevision(3)->GetRevisionString(), "+#");
    EXPECT_EQ(Text().GetFontDesc(PWRangeSpec(16, 17)).GetCustomStyle(), 1);
    EXPECT_EQ(Text().GetFontDesc(PWRangeSpec(25, 26)).GetCustomStyle(), 3);
    EXPECT_EQ(Text().GetFontDesc(PWRangeSpec(93, 94)).GetCustomStyle(), 2);
    EXPECT_EQ(WriterAt(53, true), "Jo");
    EXPECT_EQ(WriterAt(58, false), "Sam");
    EXPECT_EQ(WriterAt(76, true), "Sam") << "the mark before the last scene";

    // Bookmarks, scene and page numbers, and alternates.
    std::vector<std::string> pages;
    for (const PWPageRun& run : Text().GetLockedPageMgr().GetPageRuns())
        pages.push_back(run.pageNumber);
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "1A"}));
    EXPECT_EQ(RunAt(0).GetBookmark(), "Hall");
    EXPECT_EQ(Script().GetScene(1).GetSceneNumber(), "1A");
    EXPECT_EQ(Script().GetScene(2).GetSceneNumber(), "2");
    EXPECT_EQ(RunAt(71).GetAltIds(), (std::vector{3, 7}));
    EXPECT_EQ(RunAt(71).GetCurrentAltIndex(), 1);
    EXPECT_EQ(WordsOf(*Text().GetAltManager().Get(3)), "Good.");
}

/// Every start tag with its attributes the other way round, and with one attribute that no part of this system knows.
std::string WithAttributesTurnedRound(const std::string& xml) {
    static const std::regex tag(R"re(<([A-Za-z][\w.:-]*)((?:\s+[\w.:-]+="[^"]*")+)(\s*/?)>)re");
    static const std::regex attribute(R"re(\s+[\w.:-]+="[^"]*")re");
    std::string turned;
    auto last = xml.cbegin();
    for (auto match = std::sregex_iterator(xml.begin(), xml.end(), tag); match != std::sregex_iterator(); ++match) {
        turned.append(last, (*match)[0].first);
        const std::string attributes = (*match)[2].str();
        std::vector<std::string> parts;
        for (auto part = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             part != std::sregex_iterator(); ++part)
            parts.push_back(part->str());
        turned += "<" + (*match)[1].str() + R"( Unheard="of")";
        for (auto part = parts.rbegin(); part != parts.rend(); ++part)
            turned += *part;
        turned += (*match)[3].str() + ">";
        last = (*match)[0].second;
    }
    return turned.append(last, xml.cend());
}

TEST_F(WritersFileTest, AnotherProgramsFormOfTheFileReadsTheSame) {
    document = OpenScript(kWritersFile);
    const std::string ours = Saved();
    std::string crlf;
    for (const char byte : ours)
        crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    const struct {
        const char* form;
        std::string file;
    } forms[] = {
        {"lines ending in CRLF", crlf},
        {"a byte-order mark", "\xEF\xBB\xBF" + ours},
        {"attributes in another order, and unknown ones", WithAttributesTurnedRound(ours)},
    };
    for (const auto& [form, file] : forms) {
        ASSERT_NE(file, ours);
        document = OpenScript(file);
        EXPECT_EQ(platform.dialogs->GetMessageTexts(), std::vector<std::string>{}) << form;
        EXPECT_EQ(WithMarkupsNumbered(Saved()), WithMarkupsNumbered(ours)) << form;
    }
}

TEST_F(WritersFileTest, WhatAnotherProgramLeavesOutTakesItsDefault) {
    Open(R"(<Content><Paragraph Type="Action"><Text>Rain.</Text></Paragraph></Content>
        <Revisions RevisionMode="Yes" ActiveSet="9">
            <Revision ID="1"/><Revision ID="0" Name="Never"/><Revision ID="2" Name="Second Pink" Mark=""/>
        </Revisions>
        <TagData><TagCategories><TagCategory Id="ca700000-0000-4000-8000-000000000001" Name="Props"/></TagCategories>
        </TagData>)");
    PWRevisionMgr& revisions = Text().GetRevisionMgr();
    ASSERT_EQ(revisions.GetRevisionIds(), (std::vector{1, 2})) << "a set needs an ID above 0";
    const PWRevisionObject& first = *revisions.FindRevision(1);
    EXPECT_EQ(first.GetName(), "Revision");
    EXPECT_EQ(first.GetRevisionString(), "*");
    EXPECT_EQ(first.GetPageColor(), PWColor(65535, 65535, 65535));
    EXPECT_EQ(first.GetColor(), PWColor::kUnset);
    EXPECT_FALSE(first.IsFullDraft());
    EXPECT_EQ(revisions.FindRevision(2)->GetPageColor(), PWColor(65021, 52428, 54484)) << "chosen by its name";
    EXPECT_EQ(revisions.FindRevision(2)->GetRevisionString(), "*");
    EXPECT_EQ(revisions.GetActiveRevision().GetId(), 1) << "an active set that is not there is the first";
    EXPECT_TRUE(revisions.GetShowPageColor()) << "as the revision mode is";
    EXPECT_EQ(revisions.GetRevisionPosition(), 558);
    EXPECT_EQ(revisions.GetRevisionsShown(), PWRevisionsShown::Active);

    const PWTagCategory* props =
        Script().AccessTagManager().FindCategory(PWUUID("ca700000-0000-4000-8000-000000000001"));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->AccessFontDesc().GetValidStyles(), 0) << "no style is none set, not plain";
    EXPECT_FALSE(props->AccessFontDesc().IsTextColorValid());
}

// A writer stored with no identifier cannot be told from any other such writer, nor from a change that names none.
TEST_F(WritersFileTest, AWriterWithoutAnIdentifierClaimsNoChange) {
    Open(R"(<Content><Paragraph Type="Action">
            <Text AdditionMarkupID="add00000-0000-4000-8000-000000000001" AdditionMarkupTimestamp="1700000000">Rain</Text>
            <Text AdditionMarkupID="add00000-0000-4000-8000-000000000002" AdditionMarkupTimestamp="1700000000">.</Text>
        </Paragraph></Content>
        <Writers><Writer Name="Nobody" Id=""/><Writer Name="Jo" Id="jo"/><Writer Name="Anyone"/></Writers>
        <WriterMarkup State="On">
            <Markup Id="add00000-0000-4000-8000-000000000001" Type="TextAdded"/>
            <Markup Id="add00000-0000-4000-8000-000000000002" Type="TextAdded" WriterId="jo"/>
        </WriterMarkup>)");
    const PWWriterManager& writers = document->GetWriterManager();
    EXPECT_EQ(writers.FindWriter(""), kUnlistedWriter);
    EXPECT_EQ(WriterAt(0, true), "");
    EXPECT_EQ(WriterAt(4, true), "Jo");
}

// Tag data as a careless program writes it: a tag number that no entry explains or that is wider than 16 bits, an
// entry for a category that is not there, the same identifiers twice, names that are empty or only blanks.
TEST_F(WritersFileTest, TagDataThatContradictsItselfOpensToWhatHoldsTogether) {
    Open(R"(<Content><Paragraph Type="Action"><Text TagNumber="9">Rope</Text><Text> and </Text>
            <Text TagNumber="4">door</Text><Text TagNumber="65535">.</Text><Text TagNumber="65540">!</Text></Paragraph></Content>
        <TagData>
          <TagCategories>
            <TagCategory Id="ca700000-0000-4000-8000-000000000001" Name="Props" Number="1"/>
            <TagCategory Id="ca700000-0000-4000-8000-000000000001" Name="Wardrobe" Number="2"/>
            <TagCategory Id="ca700000-0000-4000-8000-000000000002" Name="  " Number="3"/>
            <TagCategory Id="ca700000-0000-4000-8000-000000000003" Name="props" Number="4"/>
          </TagCategories>
          <TagDefinitions>
            <TagDefinition Id="def00000-0000-4000-8000-000000000001" CatId="ca700000-0000-4000-8000-000000000001" Label="Door"/>
            <TagDefinition Id="def00000-0000-4000-8000-000000000001" CatId="ca700000-0000-4000-8000-000000000001" Label="Gate"/>
            <TagDefinition Id="def00000-0000-4000-8000-000000000002" CatId="ca700000-0000-4000-8000-000000000009" Label="Hat"/>
            <TagDefinition Id="def00000-0000-4000-8000-000000000003" CatId="ca700000-0000-4000-8000-000000000001" Label=""/>
            <TagDefinition Id="def00000-0000-4000-8000-000000000004" CatId="ca700000-0000-4000-8000-000000000001" Label="door "/>
          </TagDefinitions>
          <Tags>
            <Tag Number="4"><DefId>def00000-0000-4000-8000-000000000001</DefId><DefId>def00000-0000-4000-8000-000000000001</DefId></Tag>
            <Tag Number="4"><DefId>def00000-0000-4000-8000-000000000002</DefId></Tag>
            <Tag Number="7"><DefId>def00000-0000-4000-8000-000000000003</DefId></Tag>
            <Tag Number="0"><DefId>def00000-0000-4000-8000-000000000001</DefId></Tag>
            <Tag Number="70000"><DefId>def00000-0000-4000-8000-000000000001</DefId></Tag>
          </Tags>
        </TagData>)");
    // A repeated identifier renames its category, which frees the first name for the other category.
    std::vector<std::string> names;
    for (const auto& [id, category] : Tags().GetCategories())
        names.push_back(category.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Wardrobe", "props"}));
    ASSERT_EQ(Tags().GetDefinitions().size(), 1U);
    EXPECT_EQ(Tags().GetDefinitions().begin()->second.Label(), "Door");
    EXPECT_EQ(TagsAt(10), std::vector<std::string>{"Door"}) << "listed once however often the file names it";
    for (const int offset : {0, 14, 15})
        EXPECT_EQ(TagsAt(offset), std::vector<std::string>{}) << offset;

    // Ids the table does not hold are taken off the text, so a tag made later cannot land on "Rope" as well.
    EXPECT_EQ(Text().GetFontDesc(PWRangeSpec(0, 1)).GetTagNumber(), 0);
    for (int made = 0; made < 8; ++made)
        Tags().TagRange(Tags().GetDefinitions().begin()->first, PWRange(5, 8), false);
    EXPECT_EQ(TagsAt(0), std::vector<std::string>{});
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("TagNumber=\"65535\""), std::string::npos) << saved;
    document = OpenScript(saved);
    EXPECT_EQ(TagsAt(10), std::vector<std::string>{"Door"});
    EXPECT_EQ(TagsAt(6), std::vector<std::string>{"Door"});
}

// A breakdown that the other tagging program left in the file becomes the script's own tags, and the next save keeps
// them in our form only.
TEST_F(WritersFileTest, TagmarkBreakdownBecomesTheScriptsTagsAndLeavesTheFile) {
    Open(R"(<Content>
          <Paragraph Type="Action"><Text>A lamp glows.</Text>
            <UserParagraphData><TagmarkParagraphData>
              <TagmarkElementInstance Offset="2" Length="4" ElementID="7"/>
              <TagmarkElementInstance Offset="7" Length="90" ElementID="8"/>
            </TagmarkParagraphData></UserParagraphData></Paragraph>
          <Paragraph Type="Action"><Text>Rain.</Text>
            <UserParagraphData><TagmarkParagraphData>
              <TagmarkElementInstance Offset="0" Length="0" ElementID="9"/>
            </TagmarkParagraphData></UserParagraphData></Paragraph></Content>
        <UserDocumentData><TagmarkDocumentData>
          <CategoryList>
            <Category Text="props" ID="1" SortOrder="9"><TextColor red="255" green="128" blue="0"/></Category>
            <Category Text="Weather" ID="2"><TextColor red="0" green="0" blue="255"/><TextStyle italic="1"/></Category>
          </CategoryList>
          <ElementList>
            <Element Text="Lamp" ElementID="7" Category="1"><Links><Link>9</Link><Link>40</Link></Links></Element>
            <Element Text="LAMP" ElementID="8" Category="1"/>
            <Element Text="Rain" ElementID="9" Category="2"/>
          </ElementList>
        </TagmarkDocumentData></UserDocumentData>)");
    // The breakdown's categories are the script's; a script that has some gets no built-in ones.
    EXPECT_EQ(Tags().GetCategories().size(), 2U);
    const PWTagCategory* props = Tags().FindCategoryByName("props", false);
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->AccessFontDesc().GetTextColor(), PWColor(0xFF00, 0x8000, 0));
    const PWTagCategory* weather = Tags().FindCategoryByName("Weather", false);
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->AccessFontDesc().GetTextColor(), PWColor(0, 0, 0xFF00));
    EXPECT_EQ(weather->AccessFontDesc().GetStyle(), PWStyleBits::Italic);
    EXPECT_EQ(TagsAt(2), std::vector<std::string>{"Lamp"});
    EXPECT_EQ(TagsAt(7), std::vector<std::string>{"Lamp"}) << "the same label is one tag, cut at the paragraph's end";
    EXPECT_EQ(TagsAt(15), std::vector<std::string>{"Rain"}) << "a length of 0 is the whole paragraph";
    const PWUUID lamp = Tags().FindDefinitionIdByLabel("lamp", props->Id());
    EXPECT_EQ(Tags().FindDefinition(lamp)->GetLinksToolTipString(Tags()), "Rain");
    EXPECT_TRUE(document->IsModified());

    const std::string saved = Saved();
    EXPECT_EQ(saved.find("Tagmark"), std::string::npos);
    document = OpenScript(saved);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(TagsAt(2), std::vector<std::string>{"Lamp"});
    EXPECT_EQ(TagsAt(15), std::vector<std::string>{"Rain"});
    EXPECT_EQ(Tags().GetCategories().size(), 2U);
}

} // namespace
