#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/text/PWSPScrapText.h"
#include "core/strings/PWStringUtils.h"
#include "tests/xml/support/NodeTest.h"

#include <fmt/format.h>

namespace {

// The left column, "ANNA\rHello there.", has 17 characters; the block is at 6.
constexpr char kBlock[] = R"(<Content><Paragraph Type="Action"><Text>Rain.</Text></Paragraph>
    <Paragraph Type="General"><DualDialogue>
        <Paragraph Type="Character"><Text>ANNA</Text></Paragraph><Paragraph Type="Dialogue"><Text>Hello there.</Text></Paragraph>
        <Paragraph Type="Character"><Text>BEN</Text></Paragraph><Paragraph Type="Dialogue"><Text>Goodbye now.</Text></Paragraph>
    </DualDialogue></Paragraph></Content>)";

constexpr char kOneParagraph[] =
    R"(<Content><Paragraph Type="Action"><Text>Rain on the roof.</Text></Paragraph></Content>)";

std::string RefId(int n) {
    return fmt::format("20e00000-0000-4000-8000-{:012}", n);
}

/// A note of the current form, with the body "Note" followed by its id.
std::string Note(int id, int ref, std::optional<int> parent = std::nullopt, const std::string& extra = {}) {
    return fmt::format(R"(<ScriptNote Id="{}" RefId="{}" {} Range="5,7" {}><Paragraph><Text>Note {}</Text></Paragraph>
                          </ScriptNote>)",
                       id, RefId(ref), parent ? fmt::format(R"(ParentNoteId="{}")", RefId(*parent)) : "", extra, id);
}

class ScriptNotesNodeTest : public NodeTest {
protected:
    PWScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }

    /// Each note of the text by its body, followed by the bodies of its replies.
    std::vector<std::vector<std::string>> Threads() {
        std::vector<std::vector<std::string>> threads;
        for (const PWScriptNoteMgr::Note& note : Notes().GetAllNotes()) {
            threads.push_back({WordsOf(*note->GetText())});
            for (const PWScriptNoteMgr::Note& reply : Notes().GetReplies(note->GetRefId()))
                threads.back().push_back(WordsOf(*reply->GetText()));
        }
        return threads;
    }

    std::vector<std::string> LeftOut() {
        std::vector<std::string> details;
        for (const PWMessageRequest& message : platform.dialogs->messages)
            details.push_back(message.detail);
        return details;
    }
};

TEST_F(ScriptNotesNodeTest, RepliesThatNoNoteOfTheTextTakesStandOnTheirOwn) {
    const struct {
        std::string notes;
        std::vector<std::vector<std::string>> kept;
    } cases[] = {
        // Two that answer each other, and one that answers the first of them.
        {Note(1, 1, 2) + Note(2, 2, 1) + Note(3, 3, 1), {{"Note 1", "Note 2", "Note 3"}}},
        // One that answers itself, with a reply to it.
        {Note(1, 1, 1) + Note(2, 2, 1) + Note(3, 3), {{"Note 1", "Note 2"}, {"Note 3"}}},
        // A reply to a note that is not there.
        {Note(1, 1) + Note(2, 2, 1) + Note(3, 3, 9), {{"Note 1", "Note 2"}, {"Note 3"}}},
        // A reply to a reply.
        {Note(1, 1) + Note(2, 2, 1) + Note(3, 3, 2), {{"Note 1", "Note 2"}, {"Note 3"}}},
    };
    for (const auto& [notes, kept] : cases) {
        Open(kOneParagraph + fmt::format("<ScriptNotes>{}</ScriptNotes>", notes));
        EXPECT_EQ(Threads(), kept) << notes;
        Reopen();
        EXPECT_EQ(Threads(), kept) << notes;
        EXPECT_EQ(Text().GetScriptNoteRunsMgr()->GetRun(Notes().GetAllNotes().back()->GetId())->GetRange(),
                  PWRange(5, 7));
    }
    EXPECT_TRUE(platform.dialogs->messages.empty());
}

TEST_F(ScriptNotesNodeTest, TwoPartsOfTheTextAndOfTheNotesAreBothRead) {
    Open(std::string(kOneParagraph) + R"(<ScriptNotes>)" + Note(1, 1) + R"(</ScriptNotes>
        <Content><Paragraph Type="Action"><Text>Thunder.</Text></Paragraph></Content>
        <ScriptNotes>)" +
         Note(2, 2) + "</ScriptNotes>");
    Reopen();
    EXPECT_EQ(Dump(), (Paragraphs{{"Action", "Rain on the roof."}, {"Action", "Thunder."}}));
    EXPECT_EQ(Threads(), (std::vector<std::vector<std::string>>{{"Note 1"}, {"Note 2"}}));
    EXPECT_TRUE(platform.dialogs->messages.empty());
}

TEST_F(ScriptNotesNodeTest, WhatOpeningLeavesOutIsToldBeforeAnySave) {
    Open(std::string(kOneParagraph) + R"(<TitlePage/><TitlePage/>)");
    EXPECT_EQ(LeftOut(), std::vector<std::string>{"The file has 2 “TitlePage” sections. Only the first was read."});
    // A file of the first version kept nothing of a note that is attached nowhere.
    platform.dialogs->messages.clear();
    Open(std::string(kOneParagraph) + R"(<UnanchoredScriptNotes><ScriptNote/><ScriptNote/></UnanchoredScriptNotes>)",
         1);
    EXPECT_EQ(LeftOut(),
              std::vector<std::string>{"2 script notes that belong to no place in the script were left out."});
    // What a save writes opens without a word.
    platform.dialogs->messages.clear();
    Reopen();
    EXPECT_TRUE(platform.dialogs->messages.empty());
}

TEST_F(ScriptNotesNodeTest, ANoteInTheRightColumnCountsInTheJoinedColumns) {
    // The left column, "ANNA\rHello there.", has 17 characters; after its paragraph mark the right one starts at 18,
    // where the block's deleted text and ignored spellings count it from too.
    const struct {
        const char* subrange;
        DualColumn column;
        int offset;
        int length;
    } cases[] = {
        {"21,26", DualColumn::Right, 3, 5},
        {"11,16", DualColumn::Left, 11, 5},
        {"17,17", DualColumn::Left, 17, 0},
        {"18,21", DualColumn::Right, 0, 3},
    };
    for (const auto& [subrange, column, offset, length] : cases) {
        Open(kBlock +
             fmt::format(R"(<ScriptNotes><ScriptNote Id="4" Range="6,6" Subrange="{}"/></ScriptNotes>)", subrange));
        Reopen();
        EXPECT_NE(Saved().find(fmt::format(R"(Subrange="{}")", subrange)), std::string::npos) << subrange;
        const PWEmbeddedDualDialogue block(&Text(), Text().GetEmbedRefAt(6));
        const std::vector<PWSPScrapNoteScrapItem>& items = block.GetScrap(column).GetNoteItems();
        ASSERT_EQ(items.size(), 1U) << subrange;
        EXPECT_EQ(items[0].anchorOffset, offset) << subrange;
        EXPECT_EQ(items[0].anchorLength, length) << subrange;
    }
}

TEST_F(ScriptNotesNodeTest, NotesAreWrittenInTextOrderAndThoseOfOnePlaceAsTheFileHadThem) {
    // Two notes share a range and a time, the later id first; one that stands later in the text comes first.
    const auto note = [](int id, const char* range) {
        return fmt::format(R"(<ScriptNote Id="{}" RefId="{}" Range="{}" DateTime="2024-01-01T00:00:00"/>)", id,
                           RefId(id), range);
    };
    Open(kOneParagraph + fmt::format("<ScriptNotes>{}{}{}{}</ScriptNotes>", note(9, "12,16"), note(3, "0,4"),
                                     note(5, "5,7"), note(2, "5,7")));
    const auto ids = [](const std::string& xml) {
        std::vector<int> found;
        for (auto at = xml.find("<ScriptNote Id=\""); at != std::string::npos;
             at = xml.find("<ScriptNote Id=\"", at + 1))
            found.push_back(std::stoi(xml.substr(at + 16)));
        return found;
    };
    const std::string first = Saved();
    EXPECT_EQ(ids(first), (std::vector{3, 5, 2, 9}));
    document = OpenScript(first);
    EXPECT_EQ(Saved(), first);
}

TEST_F(ScriptNotesNodeTest, WhatANoteLacksOrCannotBeReadTakesItsDefault) {
    Open(kOneParagraph + std::string(R"(<ScriptNotes>
        <ScriptNote/>
        <ScriptNote Id="-5" RefId="nonsense" ParentNoteId="nonsense" Range="1,2"/>
        <ScriptNote Id="7" Range="3,4" DateTime="not-a-date-time" DateModified=""/>
        </ScriptNotes>)"));
    const std::vector<PWScriptNoteMgr::Note> notes = Notes().GetAllNotes();
    ASSERT_EQ(notes.size(), 3U);
    const PWDateTime reading = PWStringUtils::GetDateTimeFromString("2026-01-01T00:00:00");
    std::set<PWUUID> refIds;
    for (const PWScriptNoteMgr::Note& note : notes) {
        EXPECT_NE(note->GetId(), kNoNoteId);
        EXPECT_FALSE(note->GetRefId().IsNil());
        refIds.insert(note->GetRefId());
        EXPECT_FALSE(note->HasParent()) << "a parent that is not a UUID is none";
        EXPECT_EQ(note->GetColor(), PWColor::kBlack);
        EXPECT_EQ(note->GetName() + note->GetType() + note->GetWriter().GetID() + note->GetWriter().GetName(), "");
        EXPECT_GT(note->GetCreationDate(), reading) << "a time that is missing or none is the time of reading";
        EXPECT_GT(note->GetModificationDate(), reading);
    }
    EXPECT_EQ(refIds.size(), 3U);
    EXPECT_EQ(Text().GetScriptNoteRunsMgr()->GetRun(7)->GetRange(), PWRange(3, 4));
    std::vector<PWRange> anchors;
    for (const auto& run : Text().GetScriptNoteRunsMgr()->GetRuns())
        anchors.push_back(run->GetRange());
    EXPECT_EQ(anchors, (std::vector<PWRange>{{0, 0}, {1, 2}, {3, 4}})) << "a note without a range is at the start";
}

TEST_F(ScriptNotesNodeTest, TheNotesOfABlockAreWrittenAfterTheTextsLeftColumnFirst) {
    Open(kBlock + std::string(R"(<ScriptNotes>
        <ScriptNote Id="1" Range="6,6" Subrange="21,26"/><ScriptNote Id="2" Range="6,6" Subrange="11,16"/>
        <ScriptNote Id="3" Range="6,6" Subrange="0,4"/><ScriptNote Id="4" Range="8,8"/>
        </ScriptNotes>)"));
    std::vector<int> ids;
    const std::string saved = Saved();
    for (auto at = saved.find("<ScriptNote Id=\""); at != std::string::npos; at = saved.find("<ScriptNote Id=\"", at + 1))
        ids.push_back(std::stoi(saved.substr(at + 16)));
    EXPECT_EQ(ids, (std::vector{4, 2, 3, 1}));
}

} // namespace
