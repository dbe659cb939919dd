#include "xml/content/DualDialogueNode.h"

#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "xml/content/PWXMLSPParagraphNodeReader.h"
#include "xml/content/PWXMLSPParagraphNodeWriter.h"
#include "xml/nodes/production/RevisionNodes.h"
#include "xml/nodes/text/WordListNodes.h"
#include "xml/tree/PWXMLNodeAccess.h"

namespace {

constexpr DualColumn kColumns[] = {DualColumn::Left, DualColumn::Right};

/// What is kept beside the characters of both columns, at the offsets of the unfolded block.
struct BlockMarks {
    PWDeletionMgr deletions;
    PWSpellCheckDocData spelling;
};

/// Has two paragraphs at least.
std::shared_ptr<PWStyledText> ReadSpeeches(const PWXMLSPParagraphNodeReader& host) {
    std::shared_ptr<PWStyledText> text = host.CreateEmbeddedText();
    {
        PWXMLSPParagraphNodeReader reader(host, *text);
        if (const PWElement* dialogue = host.GetScript().GetElementList().GetDialogueElement())
            reader.SetDefaultElement(dialogue);
        reader.ReadChildren();
    }
    if (GetParagraphWords(*text, 0).end == text->GetLength())
        text->InsertTextAt("\r", PWRangeSpec(text->GetLength()));
    return text;
}

/// Without a second cue the paragraphs are shared out: it stays a block, so that the script's offsets hold.
int FindRightColumn(const PWStyledText& speeches, const PWElementList& elements) {
    const auto nextStart = [&](int start) { return GetParagraphWords(speeches, start).end + 1; };
    std::vector<int> starts;
    for (int start = nextStart(0); start <= speeches.GetLength(); start = nextStart(start)) {
        const PWElement* element =
            elements.FindElementByStyleSheetID(PWStyleSheetID(speeches.GetParagraphStyleSheetAt(start)));
        if (element && element->GetElementClass() == ElementType::Character)
            return start;
        starts.push_back(start);
    }
    return starts.at(starts.size() / 2);
}

std::shared_ptr<PWSPScrapText> MakeColumn(const PWStyledText& speeches, const PWRange& range, const BlockMarks& marks,
                                          const PWAltManager& alternates) {
    auto column = std::make_shared<PWSPScrapText>(CopyParagraphs(speeches, range));
    column->SetOrigin(ScrapOrigin::DualDialogueColumn);
    const auto& runs = dynamic_cast<const PWSPParagraphDataMgr&>(*speeches.GetParagraphDataMgr());
    column->SetParagraphRuns(runs.CopyRuns(range), range.start, alternates);
    for (const PWDeletionRun& run : marks.deletions.GetRunsIn(range, true))
        column->GetDeletions().emplace_back(run.position - range.start, run.id);
    for (const PWRange& ignored : marks.spelling.ignoredRanges) {
        if (ignored.start >= range.start && ignored.start < range.end) {
            column->GetText()->GetSpellCheckData().ignoredRanges.Insert(
                {ignored.start - range.start, std::min(ignored.end, range.end) - range.start});
        }
    }
    return column;
}

BlockMarks CollectMarks(const PWEmbeddedDualDialogue& block) {
    BlockMarks marks;
    for (const DualColumn column : kColumns) {
        const int start = block.GetColumnStart(column);
        for (const PWDeletionRun& run : block.GetScrap(column).GetDeletions())
            marks.deletions.Add(run.id, start + run.position);
        for (const PWRange& ignored : block.GetText(column)->GetSpellCheckData().ignoredRanges)
            marks.spelling.ignoredRanges.Insert({start + ignored.start, start + ignored.end});
    }
    return marks;
}

/// A block is marked with the latest revision of its words.
PWFontDesc MakeBlockFormat(const PWStyledText& speeches, const PWRevisionMgr& revisions) {
    const int index = revisions.GetHighestRevisionIndexInRange(speeches, speeches.GetWholeRange());
    return index < 0 ? PWFontDesc() : PWFontDesc::CustomStyle(revisions.GetRevisionIdAt(index));
}

} // namespace

void PWXMLDualDialogueReader::Read(PWXMLSPParagraphNodeReader& host) {
    PWXML& xml = host.GetXML();
    if (!xml.HasChild("Paragraph"))
        return;
    const PWSPText& owner = *host.GetScript().GetText();
    const std::shared_ptr<const PWStyledText> speeches = ReadSpeeches(host);
    const int length = speeches->GetLength();
    BlockMarks marks;
    PWXMLDeletedTextNode::Read(xml, marks.deletions, length);
    PWXMLSpellCheckIgnoreListsNode::Read(xml, marks.spelling, length);

    const int right = FindRightColumn(*speeches, *owner.GetElementList());
    const PWEmbeddedDualDialogue block(&owner, MakeColumn(*speeches, {0, right - 1}, marks, owner.GetAltManager()),
                                       MakeColumn(*speeches, {right, length}, marks, owner.GetAltManager()));
    host.AppendEmbed(block, MakeBlockFormat(*speeches, owner.GetRevisionMgr()));
}

void PWXMLDualDialogueWriter::WriteNode(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object) {
    PWXML& xml = host.GetXML();
    const PWEmbeddedDualDialogue block(host.GetScript().GetText(), object);
    const PWXMLNewNode node(xml, "DualDialogue");
    BlockMarks marks = CollectMarks(block);
    PWXMLDeletedTextNode::Write(xml, marks.deletions);
    PWXMLSpellCheckIgnoreListsNode::Write(xml, marks.spelling);
    for (const DualColumn column : kColumns) {
        PWSPParagraphDataMgr runs;
        runs.SetNotifies(false);
        runs.SetText(block.GetText(column));
        runs.SetRuns(block.GetScrap(column).GetParagraphRuns());
        runs.RefitRuns();
        PWXMLSPParagraphNodeWriter(host, *block.GetText(column), runs).WriteParagraphs();
    }
}
