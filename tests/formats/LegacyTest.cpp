#include "core/streams/PWOStream.h"
#include "document/PWSPDocument.h"
#include "formats/legacy/P4PackObjects.h"
#include "formats/legacy/PWFourFileReader.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/macros/PWMacroObject.h"
#include "script/notes/PWScriptNoteEmbeddedRef.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageRun.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/PWRevisionObject.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneSummaryEmbedRef.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tests/formats/FormatsFixture.h"
#include "tests/formats/support/LegacyFileWriter.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/pages/PWHeaderMgr.h"
#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/file/FileKeys.h"
#include "textengine/file/TextFile.h"
#include "xml/XMLFormat.h"

#include <gmock/gmock.h>

namespace {

constexpr std::uint32_t kWindows = textengine::kWindowsPlatform;
using testing::ElementsAre;
using testing::HasSubstr;

const Paragraphs kScript{{"Scene Heading", "INT. HALL - DAY"},
                         {"Action", "Ann waits."},
                         {"Character", "ANN"},
                         {"Dialogue", "Hello?"},
                         {"Character", "BEN"},
                         {"Dialogue", "Here."}};

/// Two revision sets, Blue with its colour and Pink without, and a deletion at 5 marked with Pink.
void AddBlueAndPinkRevisions(LegacyFileWriter& writer) {
    std::vector<P4RevisionObject> sets(2);
    sets[0].SetName("Blue");
    sets[0].id = 1;
    sets[0].color = PWColor(0, 0, 65535);
    sets[1].SetName("Pink");
    sets[1].id = 2;
    writer.AddArray(1802, sets);
    std::vector<P4DeletionDataObject> deletions(1);
    deletions[0].position = 5;
    deletions[0].revisionId = 2;
    writer.AddArray(1813, deletions);
}

/// The character list and the transitions list, one name each entry.
void AddCastAndTransition(LegacyFileWriter& writer, const std::vector<std::string>& cast,
                          const std::string& transition) {
    std::vector<P4NameObject> names(cast.size()), transitions(1);
    for (std::size_t index = 0; index < cast.size(); ++index)
        names[index].SetName(cast[index]);
    transitions[0].SetName(transition);
    writer.AddArray(1799, names);
    writer.AddArray(1812, transitions);
}

/// The (MORE) and (CONT'D) texts, shown; yellow pages; and the title page's entries in their order.
void AddMoreColorsAndTitle(LegacyFileWriter& writer, const std::string& moreText, const std::string& continued,
                           const std::vector<std::string>& titleTexts) {
    P4MoreContinued more;
    more.flags[0] = 1;
    more.texts[0] = moreText;
    more.texts[1] = continued;
    writer.AddSingle(1805, more);
    P4PenwickData colors;
    colors.pageColor = PWColor(65535, 65535, 0);
    writer.AddSingle(1809, colors);
    std::vector<P4TitlePageObject> title(titleTexts.size());
    for (std::size_t index = 0; index < titleTexts.size(); ++index)
        title[index].text = titleTexts[index];
    writer.AddArray(1803, title);
}

/// A header of "DRAFT  " and the page number's field after it.
P4HeaderText DraftHeaderWithPageNumber() {
    P4HeaderText header;
    header.text = std::make_shared<PWStyledText>();
    header.text->SetText("DRAFT  ", PWDocumentRangeSpec());
    P4HeaderEmbeddedRef page;
    page.kind = static_cast<int>(HeaderField::PageNumber);
    page.text = "Page #";
    LegacyFileWriter::InsertObject(*header.text, 7, page);
    return header;
}

class LegacyTest : public FormatsTest {
protected:
    /// Where the first cue of kScript starts.
    static int OffsetOfSpeech() { return static_cast<int>(std::string("INT. HALL - DAY\rAnn waits.\r").size()); }

    /// A new script read from the bytes; throws as the reader does.
    std::shared_ptr<PWSPDocument> Read(const std::string& bytes, bool expectWhole = true) {
        const auto document = MakeNew();
        const auto span = textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(PWFourFileReader().ReadDocument(span, *document, "Old.pwr"), expectWhole);
        return document;
    }
};

TEST_F(LegacyTest, AFileOfAnotherKindIsRefusedAndChangesNothing) {
    const auto document = MakeNew();
    const Paragraphs before = DumpScript(*document->GetScript());
    for (std::string bytes : {std::string("PK\3\4 not a document at all"), std::string(40, '\0')}) {
        const auto span = textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_THROW(PWFourFileReader().ReadDocument(span, *document), PWNotAPenwickFileException);
        EXPECT_FALSE(PWFourFileReader::CheckHeader(span, true));
    }
    EXPECT_EQ(DumpScript(*document->GetScript()), before);
    try {
        throw PWNotAPenwickFileException();
    } catch (const PWException& failure) {
        EXPECT_EQ(failure.GetMessage(), "File header indicates that this is not a Penwick file.");
    }
}

TEST_F(LegacyTest, TheTextAndItsElementsComeUnderTheirCurrentNames) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    const std::string bytes = writer.Write();
    const auto span = textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(PWFourFileReader::CheckHeader(span, true));

    const auto document = Read(bytes);
    EXPECT_EQ(DumpScript(*document->GetScript()), kScript);
    const PWElementList& elements = document->GetScript()->GetElementList();
    EXPECT_TRUE(elements.FindElementByName("Scene Heading"));
    EXPECT_TRUE(elements.FindElementByName("Parenthetical"));
    EXPECT_FALSE(elements.FindElementByName("Slug line"));
    // Every key was taken away again: a second file is read by the same road.
    for (const int key : {1797, 1798, 1810, 1811, 10000})
        EXPECT_FALSE(textengine::GetFileKeyHandler(document->GetScriptText()->EngineRef().globals,
                                                   static_cast<textengine::FileKey>(key)));
    EXPECT_EQ(DumpScript(*Read(bytes)->GetScript()), kScript);
}

TEST_F(LegacyTest, ListsMacrosRevisionsAndSettingsReplaceTheScripts) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    AddCastAndTransition(writer, {"ANN", "Ren\u00E9e"}, "SMASH CUT TO:");
    std::vector<P4MacroName> macros(20);
    for (int index = 0; index < 20; ++index)
        macros[index].SetName(fmt::format("Macro {}", index));
    macros[0].element = "Slug line";
    writer.AddArray(1800, macros);
    AddBlueAndPinkRevisions(writer);
    AddMoreColorsAndTitle(writer, std::string(200, 'M'), "(CONT'D)",
                          {"ignored", "ignored too", "Ann Agent, 555 0100", "by Ann", "THE HALL"});
    P4PageLayout layout;
    layout.sceneNumberFlag1 = 1;
    layout.sceneNumberValue1 = 50;
    layout.headerStartingPage = 1;
    layout.topMargin = 60;
    writer.AddSingle(1804, layout);
    P4DocumentPref prefs;
    prefs.numbers[4] = 1;
    writer.AddSingle(1806, prefs);
    std::shared_ptr<PWSPDocument> document;
    try {
        document = Read(writer.Write());
    } catch (const PWException& failure) {
        FAIL() << failure.GetMessage();
    }

    PWSPTextData& data = document->GetScriptText()->GetData();
    ASSERT_EQ(data.characters.size(), 2U);
    EXPECT_EQ(data.characters[1].GetName(), "Ren\u00E9e");
    ASSERT_EQ(data.transitions.size(), 1U);
    EXPECT_EQ(data.transitions[0].GetName(), "SMASH CUT TO:");
    ASSERT_EQ(data.macros.size(), 20U);
    EXPECT_EQ(data.macros[0].GetShortcut(), "0111");
    EXPECT_EQ(data.macros[9].GetShortcut(), "0110");
    EXPECT_EQ(data.macros[10].GetShortcut(), "1111");
    EXPECT_EQ(data.macros[19].GetShortcut(), "1110");
    EXPECT_EQ(data.macros[0].GetElement(), "Scene Heading");
    const auto& revisions = *document->GetScriptText()->GetRevisionMgr().GetRevisions();
    ASSERT_EQ(revisions.size(), 2U);
    EXPECT_EQ(revisions.front().GetName(), "Blue");
    EXPECT_THAT(document->GetScriptText()->GetDeletionMgr()->GetRuns(), ElementsAre(PWDeletionRun(5, 2)));
    // A text longer than its field is cut to the field.
    EXPECT_EQ(document->GetScriptText()->GetMoreContinued()->GetDialogueBottomText(), std::string(31, 'M'));
    EXPECT_TRUE(document->GetScriptText()->GetMoreContinued()->GetDialogueBottomOfPage());
    EXPECT_EQ(document->GetScriptText()->GetPageColor(), PWColor(65535, 65535, 0));
    EXPECT_TRUE(document->GetScriptText()->GetSceneNumberMgr().GetShowOnLeft());
    EXPECT_EQ(document->GetScriptText()->GetSceneNumberMgr().GetLeftLocation(), 50);
    EXPECT_EQ(document->GetScriptText()->GetHeaderMgr().GetStartingPage(), 0);
    EXPECT_TRUE(document->GetScriptText()->GetRevisionMgr().IsRevisionMode());
    EXPECT_TRUE(document->GetScriptText()->GetScriptNoteMgr()->IsHidingNotes());
    const std::string titlePage = document->GetTitlePage()->GetText(PWDocumentRangeSpec());
    EXPECT_THAT(titlePage, HasSubstr("THE HALL"));
    EXPECT_THAT(titlePage, HasSubstr("by Ann"));
    EXPECT_THAT(titlePage, HasSubstr("Ann Agent, 555 0100"));
    EXPECT_THAT(titlePage, testing::Not(HasSubstr("ignored")));

    // The accented name is good UTF-8, which the document's own format can store.
    InstallXMLFormat();
    const PWFileSpec saved(folder.Path("Saved.pwx"));
    document->SaveToFile(PWFile(saved));
    EXPECT_THAT(folder.Read("Saved.pwx"), HasSubstr("Ren\u00E9e"));
}

TEST_F(LegacyTest, MarginsThatLeaveNoRoomForALineKeepThePagesOwn) {
    struct Case {
        std::int16_t top, bottom, header;
        int expectedTop, expectedBottom, expectedHeader;
    };
    // A Letter page is 792 points high.
    for (const auto& [top, bottom, header, expectedTop, expectedBottom, expectedHeader] :
         {Case{60, 90, 20, 60, 90, 20}, Case{700, 200, 36, 72, 72, 36}, Case{-30000, 72, 36, 72, 72, 36},
          Case{72, 72, 780, 72, 72, 36}}) {
        LegacyFileWriter writer(kScript);
        P4PageLayout layout;
        layout.topMargin = top;
        layout.bottomMargin = bottom;
        layout.headerMargin = header;
        layout.footerMargin = 36;
        writer.AddSingle(1804, layout);
        const auto document = Read(writer.Write());
        const PWSPText& text = *document->GetScriptText();
        EXPECT_EQ(std::pair(text.GetTopMargin(), text.GetBottomMargin()), std::pair(expectedTop, expectedBottom)) << top;
        EXPECT_EQ(text.GetHeaderMargin(), expectedHeader) << top;
    }
}

TEST_F(LegacyTest, LockedPagesAndDualDialogueComeBack) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    std::vector<P4LockedDataObject> locked(3);
    for (int index = 0; index < 3; ++index) {
        locked[index].page = index * 5;
        locked[index].level = 0;
    }
    writer.AddArray(1807, locked);
    std::vector<P4DualDialogObject> dual(1);
    dual[0].position = OffsetOfSpeech();
    writer.AddArray(10000, dual);
    const auto document = Read(writer.Write());

    const std::vector<PWPageRun>& runs = document->GetScriptText()->GetLockedPageMgr().GetPageRuns();
    ASSERT_EQ(runs.size(), 3U);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(runs[index].levelIndex, index);
    // The two speeches are one block again: the text holds one object in their place.
    const Paragraphs paragraphs = DumpScript(*document->GetScript());
    EXPECT_EQ(paragraphs.size(), 3U);
    EXPECT_EQ(paragraphs.back().second, "[]");
}

TEST_F(LegacyTest, TheHeaderMovesInsideTheMargins) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    P4HeaderText header;
    header.text = std::make_shared<PWStyledText>();
    header.text->SetViewRect(PWRect(0, 0, 612, 792));
    header.text->SetText("REVISED DRAFT", PWDocumentRangeSpec());
    header.text->SetParagraphSpec(PWParagraphDesc::Indents(0, 0, 540), PWDocumentRangeSpec());
    writer.AddSingle(1808, header);
    const auto document = Read(writer.Write());

    const PWStyledText& read = document->GetScriptText()->GetHeaderMgr().GetHeaderText();
    EXPECT_EQ(read.GetText(PWDocumentRangeSpec()), "REVISED DRAFT");
    const PWParagraphDesc indents = read.GetParagraphDesc(PWDocumentRangeSpec());
    EXPECT_EQ(indents.GetLeftIndent(), 36);
    EXPECT_EQ(indents.GetRightIndent(), 504);
}

TEST_F(LegacyTest, NotesNestedNotesAndHeaderFieldsBecomeOurs) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    std::vector<P4NoteMarker> markers(1);
    markers[0].SetName("Props");
    markers[0].first = 'P';
    markers[0].second = 7;
    writer.AddArray(1801, markers);

    P4ScriptNoteEmbeddedRef inner;
    inner.text = std::make_shared<PWStyledText>();
    inner.text->SetText("Inner thought.", PWDocumentRangeSpec());
    P4ScriptNoteEmbeddedRef note;
    note.values[0] = 7;
    note.rect = PWRect(10, 20, 200, 120);
    note.text = std::make_shared<PWStyledText>();
    note.text->SetText("Check the door.", PWDocumentRangeSpec());
    LegacyFileWriter::InsertObject(*note.text, 15, inner);
    // "Ann |waits.", and before it an object of a kind that nothing reads.
    const int anchor = static_cast<int>(std::string("INT. HALL - DAY\rAnn ").size());
    writer.InsertObject(anchor, note);
    P4EmbeddedRef unknown;
    unknown.kind = 6;
    writer.InsertObject(anchor - 4, unknown);

    P4HeaderText header = DraftHeaderWithPageNumber();
    LegacyFileWriter::InsertObject(*header.text, 0, unknown);
    writer.AddSingle(1808, header);
    const auto document = Read(writer.Write());

    // Both objects have left the script's text: one is gone, the other is a note anchored where it stood.
    EXPECT_EQ(DumpScript(*document->GetScript()), kScript);
    PWScriptNoteMgr& notes = *document->GetScriptText()->GetScriptNoteMgr();
    ASSERT_EQ(notes.GetNoteCount(), 1);
    const auto read = notes.GetAllNotes().front();
    EXPECT_EQ(read->GetType(), "Props");
    EXPECT_EQ(notes.GetNotePosition(read->GetId()), anchor);
    const PWStyledText& body = *read->GetText();
    EXPECT_EQ(body.GetText(PWRangeSpec(0, 15)), "Check the door.");
    int offset = 0;
    const PWEmbeddedRef nested = body.FindEmbeddedRef(WalkDirection::Forward, offset, EmbedKind::ScriptNote);
    ASSERT_TRUE(nested.IsValid());
    EXPECT_EQ(offset, 15);
    const PWScriptNoteEmbeddedRef nestedNote(nested.GetEngineRecord(), document->GetScriptText());
    EXPECT_EQ(nestedNote.GetText()->GetText(PWDocumentRangeSpec()), "Inner thought.");

    // The header keeps its text, and its page number is a field of ours.
    const PWStyledText& headerText = document->GetScriptText()->GetHeaderMgr().GetHeaderText();
    EXPECT_EQ(headerText.GetLength(), 9);
    EXPECT_EQ(headerText.GetText(PWRangeSpec(0, 7)), "DRAFT  ");
    const PWEmbeddedHeaderObject field(headerText.GetEmbedRefAt(7));
    EXPECT_EQ(field.GetField(), HeaderField::PageNumber);
    EXPECT_EQ(field.GetLabel(), "Page #");

    // The note saves and comes back from the document's own format.
    InstallXMLFormat();
    const PWFileSpec saved(folder.Path("Notes.pwx"));
    document->SaveToFile(PWFile(saved));
    EXPECT_THAT(folder.Read("Notes.pwx"), HasSubstr("Check the door."));
}

TEST_F(LegacyTest, NotesNestedBeyondAnyUseAreDroppedNotFollowed) {
    // Each level's body holds the next note: 40 deep, of which the outermost 16 are kept.
    P4ScriptNoteEmbeddedRef note;
    note.text = std::make_shared<PWStyledText>();
    note.text->SetText("Level 40", PWDocumentRangeSpec());
    for (int level = 39; level >= 1; --level) {
        P4ScriptNoteEmbeddedRef outer;
        outer.text = std::make_shared<PWStyledText>();
        outer.text->SetText(fmt::format("Level {}", level), PWDocumentRangeSpec());
        LegacyFileWriter::InsertObject(*outer.text, 0, note);
        note = std::move(outer);
    }
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    writer.InsertObject(OffsetOfSpeech(), note);
    const auto document = Read(writer.Write());

    EXPECT_EQ(DumpScript(*document->GetScript()), kScript);
    ASSERT_EQ(document->GetScriptText()->GetScriptNoteMgr()->GetNoteCount(), 1);
    const auto outermost = document->GetScriptText()->GetScriptNoteMgr()->GetAllNotes().front();
    const PWStyledText* body = outermost->GetText();
    std::shared_ptr<PWStyledText> held;
    int depth = 1;
    for (int offset = 0;; offset = 0, ++depth) {
        const PWEmbeddedRef inner = body->FindEmbeddedRef(WalkDirection::Forward, offset, EmbedKind::ScriptNote);
        if (!inner.IsValid())
            break;
        held = PWScriptNoteEmbeddedRef(inner.GetEngineRecord(), document->GetScriptText()).GetText();
        body = held.get();
        EXPECT_THAT(body->GetText(PWDocumentRangeSpec()), testing::EndsWith(fmt::format("Level {}", depth + 1)));
    }
    EXPECT_EQ(depth, 16);
}

TEST_F(LegacyTest, ASummaryKeptAsAnObjectInItsHeadingReachesItsSceneAndStandsUnderItWhenTheFileOpens) {
    const int headingEnd = static_cast<int>(std::string("INT. HALL - DAY").size());
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    writer.InsertCurrentObject(headingEnd, PWSceneSummaryEmbedRef("She leaves."));
    // An object that only looks like one is dropped with the other objects that nothing reads.
    P4EmbeddedRef stranger;
    stranger.kind = static_cast<std::int32_t>(EmbedKind::SceneSummary);
    writer.InsertObject(OffsetOfSpeech(), stranger);
    const std::string bytes = writer.Write();
    ASSERT_THAT(bytes, HasSubstr("She leaves."));

    const auto document = MakeNew();
    PWFourFileReader::ReadNewDocument(PWFile(PWFileSpec(folder.Write("Old.pwr", bytes))), *document);
    const PWScript& script = *document->GetScript();
    Paragraphs expected = kScript;
    expected.insert(expected.begin() + 1, {"Summary", "She leaves."});
    EXPECT_EQ(DumpScript(script), expected);
    EXPECT_EQ(script.GetScene(0).GetStoredSummary().GetText(), "She leaves.");
    int offset = 0;
    EXPECT_FALSE(script.GetText()->FindEmbeddedRef(WalkDirection::Forward, offset).IsValid());

    // Read alone, the file keeps the summary's object, and only that, for the script's opening to take.
    const auto unopened = Read(bytes);
    const PWSPText& text = *unopened->GetScriptText();
    offset = 0;
    EXPECT_EQ(text.FindEmbeddedRef(WalkDirection::Forward, offset).GetKind(), EmbedKind::SceneSummary);
    EXPECT_EQ(offset, headingEnd);
    offset += PWEmbeddedRef::kLength;
    EXPECT_FALSE(text.FindEmbeddedRef(WalkDirection::Forward, offset).IsValid());
    EXPECT_TRUE(unopened->GetScript()->GetScene(0).GetStoredSummary().Empty());
    for (const char* handler : {"99legacySummaryProcessor", "legacySummaryProcessor"})
        EXPECT_FALSE(unopened->GetScript()->AddLoadCompletionHandler(handler, [](PWScript&) {})) << handler;
}

/// A scene's summary whose text runs past the object's data, as a copy cut short leaves one.
class CutShortSummary : public PWEmbeddedRef {
public:
    CutShortSummary() : PWEmbeddedRef(EmbedKind::SceneSummary) {}

protected:
    void WriteFields(PWOStream& stream) const override {
        stream.WriteCount(1000);
        stream.WriteBytes(std::string_view("She le"));
    }
};

/// Bytes where the engine's own form of a text should be.
const std::vector<std::uint8_t> kGarbledText(24, 0xee);

struct NoteWithGarbledText : P4ScriptNoteEmbeddedRef {
    void Pack(P4Packer& out) const override {
        out.WriteNumber(kind);
        out.WriteNumber(static_cast<std::int32_t>(kGarbledText.size()));
        out.WriteBytes(kGarbledText);
        for (const std::int32_t value : values)
            out.WriteNumber(value);
        out.WriteRect(rect);
    }
};

struct GarbledHeader : P4HeaderText {
    void Pack(P4Packer& out) const override { out.WriteBytes(kGarbledText); }
};

TEST_F(LegacyTest, WhatIsDamagedIsLeftOutAndTheWriterIsTold) {
    const int headingEnd = static_cast<int>(std::string("INT. HALL - DAY").size());
    const struct {
        const char* told;
        std::function<void(LegacyFileWriter&)> damage;
    } cases[] = {
        {"A scene's summary is damaged and was left out.",
         [&](LegacyFileWriter& writer) { writer.InsertCurrentObject(headingEnd, CutShortSummary()); }},
        {"A script note's text is damaged and was left out.",
         [&](LegacyFileWriter& writer) { writer.InsertObject(headingEnd, NoteWithGarbledText()); }},
        {"The header is damaged and was left out.",
         [](LegacyFileWriter& writer) { writer.AddSingle(1808, GarbledHeader()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        platform.dialogs->messages.clear();
        LegacyFileWriter writer(kScript);
        writer.AddElements();
        c.damage(writer);

        const auto document = MakeNew();
        ASSERT_NO_THROW(
            PWFourFileReader::ReadNewDocument(PWFile(PWFileSpec(folder.Write("Old.pwr", writer.Write()))), *document));
        EXPECT_EQ(DumpScript(*document->GetScript()), kScript);
        EXPECT_TRUE(document->GetScript()->GetScene(0).GetStoredSummary().Empty());
        int offset = 0;
        EXPECT_FALSE(document->GetScriptText()->FindEmbeddedRef(WalkDirection::Forward, offset).IsValid());
        ASSERT_EQ(platform.dialogs->messages.size(), 1U);
        EXPECT_THAT(platform.dialogs->messages[0].text, HasSubstr("Old.pwr"));
        EXPECT_EQ(platform.dialogs->messages[0].detail, c.told);
    }
}

TEST_F(LegacyTest, ScenesSummariesStandUnderTheirHeadingsWhenTheFileOpensAndAreSavedWithTheScript) {
    const Paragraphs script{{"Action", "FADE IN:"},
                            {"Scene Heading", "INT. HALL - DAY"},
                            {"Action", "Ann waits."},
                            {"Scene Heading", "EXT. YARD - NIGHT"},
                            {"Action", "Rain."}};
    const std::string text = "FADE IN:\rINT. HALL - DAY\rAnn waits.\rEXT. YARD - NIGHT";
    LegacyFileWriter writer(script);
    writer.AddElements();
    // The later first, so that the earlier offsets stay where they were.
    writer.InsertCurrentObject(static_cast<int>(text.size()), PWSceneSummaryEmbedRef("Wet."));
    writer.InsertCurrentObject(static_cast<int>(text.find("\rAnn")), PWSceneSummaryEmbedRef("Dry."));
    writer.InsertCurrentObject(static_cast<int>(text.find('\r')), PWSceneSummaryEmbedRef("The town wakes."));

    const auto document = MakeNew();
    PWFourFileReader::ReadNewDocument(PWFile(PWFileSpec(folder.Write("Old.pwr", writer.Write()))), *document);
    const Paragraphs expected{{"Action", "FADE IN:"},
                              {"Summary", "The town wakes."},
                              {"Scene Heading", "INT. HALL - DAY"},
                              {"Summary", "Dry."},
                              {"Action", "Ann waits."},
                              {"Scene Heading", "EXT. YARD - NIGHT"},
                              {"Summary", "Wet."},
                              {"Action", "Rain."}};
    const auto expectSummaries = [&](const PWSPDocument& opened) {
        const PWScript& scenes = *opened.GetScript();
        EXPECT_EQ(DumpScript(scenes), expected);
        ASSERT_EQ(scenes.GetSceneCount(), 2);
        EXPECT_EQ(scenes.GetScene(0).GetSummaryText(), "Dry.");
        EXPECT_EQ(scenes.GetScene(1).GetSummaryText(), "Wet.");
    };
    expectSummaries(*document);
    int offset = 0;
    EXPECT_FALSE(document->GetScriptText()->FindEmbeddedRef(WalkDirection::Forward, offset).IsValid());
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_EQ(platform.dialogs->messages[0].text, "View Summaries in Script");

    // Saved in today's format, they come back as they were, and the writer is not told again.
    InstallXMLFormat();
    const PWFile saved(PWFileSpec(folder.Path("Saved.pwx")));
    document->SaveToFile(saved);
    const auto reopened = std::make_shared<PWSPDocument>();
    ASSERT_TRUE(reopened->ReadXMLFile(saved));
    expectSummaries(*reopened);
    EXPECT_EQ(platform.dialogs->messages.size(), 1U);
}

/// What the reader of older files carries across, in words, so that two documents can be compared whole.
std::vector<std::string> WhatItCarries(const PWSPDocument& document) {
    PWSPText& text = *document.GetScriptText();
    const PWSPTextData& data = text.GetData();
    std::vector<std::string> facts;
    for (const auto& [element, words] : DumpScript(*document.GetScript()))
        facts.push_back(element + ": " + words);
    for (const auto& name : data.characters)
        facts.push_back("character " + name.GetName());
    for (const auto& name : data.transitions)
        facts.push_back("transition " + name.GetName());
    for (const auto& macro : data.macros)
        facts.push_back(fmt::format("macro {} {} {}", macro.GetName(), macro.GetShortcut(), macro.GetElement()));
    for (const PWRevisionObject& revision : *text.GetRevisionMgr().GetRevisions())
        facts.push_back(fmt::format("revision {} {}", revision.GetId(), revision.GetName()));
    facts.push_back(fmt::format("revision mode {}", text.GetRevisionMgr().IsRevisionMode()));
    for (const PWDeletionRun& run : text.GetDeletionMgr()->GetRuns())
        facts.push_back(fmt::format("deleted at {}, revision {}", run.position, run.id));
    for (const PWPageRun& run : text.GetLockedPageMgr().GetPageRuns())
        facts.push_back(
            fmt::format("locked page {} {} {} {}", run.position, run.lockLevel, run.levelIndex, run.pageNumber));
    const PWMoreContinued& marks = *text.GetMoreContinued();
    facts.push_back(fmt::format("marks {} {} {}", marks.GetDialogueBottomText(), marks.GetDialogueTopText(),
                                marks.GetDialogueBottomOfPage()));
    const PWColor page = text.GetPageColor();
    facts.push_back(fmt::format("page colour {} {} {}", page.GetRed(), page.GetGreen(), page.GetBlue()));
    const PWSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    facts.push_back(fmt::format("scene numbers {} {}", numbers.GetShowOnLeft(), numbers.GetLeftLocation()));
    const PWHeaderMgr& headers = text.GetHeaderMgr();
    facts.push_back(fmt::format("header from page {}: {}", headers.GetStartingPage(),
                                headers.GetHeaderText().GetText(PWDocumentRangeSpec())));
    text.GetHeaderMgr().GetHeaderText().ForEachEmbeddedRef(
        WalkDirection::Forward, PWDocumentRangeSpec(), [&](const PWEmbeddedRef& object, int offset) {
            const PWEmbeddedHeaderObject field(object.GetEngineRecord());
            facts.push_back(
                fmt::format("header field {} at {}: {}", static_cast<int>(field.GetField()), offset, field.GetLabel()));
        });
    facts.push_back("title page " + document.GetTitlePage()->GetText(PWDocumentRangeSpec()));
    PWScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    for (const auto& note : notes.GetAllNotes())
        facts.push_back(fmt::format("note {} at {}: {}", note->GetType(), notes.GetNotePosition(note->GetId()),
                                    note->GetText()->GetText(PWDocumentRangeSpec())));
    return facts;
}

TEST_F(LegacyTest, WhatAnOlderFileCarriesComesBackFromTheFileItIsSavedAs) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    AddCastAndTransition(writer, {"ANN", "BEN"}, "SMASH CUT TO:");
    std::vector<P4MacroName> macros(2);
    macros[0].SetName("Hall");
    macros[0].element = "Slug line";
    macros[1].SetName("Yard");
    writer.AddArray(1800, macros);
    std::vector<P4NoteMarker> markers(1);
    markers[0].SetName("Props");
    markers[0].second = 7;
    writer.AddArray(1801, markers);
    AddBlueAndPinkRevisions(writer);
    AddMoreColorsAndTitle(writer, "(MAS)", "(SIGUE)", {"", "", "", "by Ann", "THE HALL"});
    P4PageLayout layout;
    layout.sceneNumberFlag1 = 1;
    layout.sceneNumberValue1 = 50;
    layout.headerStartingPage = 3;
    writer.AddSingle(1804, layout);
    std::vector<P4LockedDataObject> locked(2);
    locked[1].page = 1;
    writer.AddArray(1807, locked);
    P4HeaderText header = DraftHeaderWithPageNumber();
    writer.AddSingle(1808, header);
    P4ScriptNoteEmbeddedRef note;
    note.values[0] = 7;
    note.text = std::make_shared<PWStyledText>();
    note.text->SetText("Check the door.", PWDocumentRangeSpec());
    writer.InsertObject(static_cast<int>(std::string("INT. HALL - DAY\rAnn ").size()), note);
    std::vector<P4DualDialogObject> dual(1);
    dual[0].position = OffsetOfSpeech();
    writer.AddArray(10000, dual);
    const auto legacy = Read(writer.Write());
    const std::vector<std::string> carried = WhatItCarries(*legacy);
    ASSERT_GT(carried.size(), 20U);

    InstallXMLFormat();
    const PWFile once(PWFileSpec(folder.Path("Once.pwx")));
    legacy->SaveToFile(once);
    const auto reopened = std::make_shared<PWSPDocument>();
    ASSERT_TRUE(reopened->ReadXMLFile(once));
    EXPECT_EQ(WhatItCarries(*reopened), carried);

    // The first file leaves out what the older one never defined (the elements' keys, the tag categories, the scene
    // breaks' marks), which opening takes from the defaults; from then on a save and an opening change nothing.
    const PWFile twice(PWFileSpec(folder.Path("Twice.pwx")));
    reopened->SaveToFile(twice);
    const auto again = std::make_shared<PWSPDocument>();
    ASSERT_TRUE(again->ReadXMLFile(twice));
    EXPECT_EQ(WhatItCarries(*again), carried);
    again->SaveToFile(PWFile(PWFileSpec(folder.Path("Thrice.pwx"))));
    EXPECT_TRUE(folder.Read("Thrice.pwx") == folder.Read("Twice.pwx"));
}

TEST_F(LegacyTest, AFileWithoutSummaryObjectsLeavesNothingForTheOpeningToDo) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    P4ScriptNoteEmbeddedRef note;
    writer.InsertObject(OffsetOfSpeech(), note);
    const auto document = Read(writer.Write());
    for (const char* handler : {"99legacySummaryProcessor", "legacySummaryProcessor"})
        EXPECT_TRUE(document->GetScript()->AddLoadCompletionHandler(handler, [](PWScript&) {})) << handler;
}

TEST_F(LegacyTest, ACutOffFileOpensWithWhatCouldBeRead) {
    LegacyFileWriter writer(kScript);
    writer.AddElements();
    const std::string bytes = writer.Write();
    const auto document = Read(bytes.substr(0, bytes.size() * 2 / 3), false);
    ASSERT_EQ(platform.dialogs->messages.size(), 1U);
    EXPECT_THAT(platform.dialogs->messages[0].text, HasSubstr("Old.pwr"));
}

TEST_F(LegacyTest, ARecordCannotWritePastItsFields) {
    P4Packer out(kWindows);
    out.WriteNumber(0);
    out.WriteNumber(9);
    std::vector<std::uint8_t> longNumber(300, 'N');
    longNumber[0] = 255;
    out.WriteBytes(longNumber);
    out.WriteString("label");
    out.WriteBytes(std::vector<std::uint8_t>(1000, 7));
    const std::vector<std::uint8_t> bytes = out.Finish();
    P4ParDataObject paragraph;
    UnpackSingle(bytes, paragraph, kWindows);
    EXPECT_EQ(paragraph.number, std::string(32, 'N'));
    EXPECT_EQ(paragraph.label, "label");
    EXPECT_EQ(paragraph.bookmark, "");
    EXPECT_EQ(paragraph.value, 0x07070707U);

    P4PageLayout layout;
    layout.headerMargin = layout.footerMargin = 0;
    P4PageLayout read;
    UnpackSingle(PackSingle(layout, kWindows), read, kWindows);
    EXPECT_EQ(read.headerMargin, 36);
    layout.footerMargin = 10;
    UnpackSingle(PackSingle(layout, kWindows), read, kWindows);
    EXPECT_EQ(read.headerMargin, 0);
    EXPECT_EQ(read.footerMargin, 10);
}

} // namespace
