#include "xml/content/DualDialogueNode.h"

#include "script/PWScript.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/EmbeddedLooks.h"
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

void PWXMLDualDialogueReader::ReadParagraphs(PWXMLSPParagraphNodeReader& reader) {
    if (const PWElement* dialogue = GetHost().GetScript().GetElementList().GetDialogueElement())
        reader.SetDefaultElement(dialogue);
    reader.ReadChildren();
}

void PWXMLDualDialogueReader::FinishText(PWStyledText& text) {
    if (GetParagraphWords(text, 0).end != text.GetLength())
        return;
    // The second column is a paragraph of its own, which must not take the identity of the one it is split from.
    text.InsertTextAt("\r", PWRangeSpec(text.GetLength()));
    const PWRangeSpec added(text.GetLength());
    if (const PWParagraphDesc format = text.GetParagraphDesc(added);
        format.IsIdentifierValid() && !format.GetIdentifier().IsNil())
        text.SetParagraphSpec(PWParagraphDesc::Identifier(PWUUIDTools::CreateUUID()), added);
}

void PWXMLDualDialogueReader::ReadExtras(const PWStyledText& text) {
    PWXMLDeletedTextNode::Read(GetHost().GetXML(), mDeletions, text.GetLength());
    PWXMLSpellCheckIgnoreListsNode::Read(GetHost().GetXML(), mSpelling, text.GetLength());
}

void PWXMLDualDialogueReader::BuildEmbeddedObject(PWStyledText& speeches) {
    const PWSPText& owner = *GetHost().GetScript().GetText();
    const int length = speeches.GetLength();
    const int right = FindRightColumn(speeches, *owner.GetElementList());
    const BlockMarks marks{mDeletions, mSpelling};
    auto block = std::make_shared<const PWEmbeddedDualDialogue>(
        &owner, MakeColumn(speeches, {0, right - 1}, marks, owner.GetAltManager()),
        MakeColumn(speeches, {right, length}, marks, owner.GetAltManager()));
    const textengine::EmbedRef record =
        GetHost().AppendEmbed(*block, MakeBlockFormat(speeches, owner.GetRevisionMgr()));
    // What the record now holds is this block, which the script need not read again when it first looks into it.
    KeepLookIntoDualDialogue(owner, record, std::move(block));
}

PWXMLDualDialogueWriter::PWXMLDualDialogueWriter(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object)
    : PWXMLSPEmbeddedRefNodeWriter(host, "DualDialogue"),
      mBlock(LookIntoDualDialogue(*host.GetScript().GetText(), object.GetEngineRecord())) {}

void PWXMLDualDialogueWriter::WriteNode() {
    PWXML& xml = GetHost().GetXML();
    BlockMarks marks = CollectMarks(*mBlock);
    PWXMLDeletedTextNode::Write(xml, marks.deletions);
    PWXMLSpellCheckIgnoreListsNode::Write(xml, marks.spelling);
    for (const DualColumn column : kColumns) {
        PWSPParagraphDataMgr runs;
        runs.SetNotifies(false);
        runs.SetText(mBlock->GetText(column));
        runs.SetRuns(mBlock->GetScrap(column).GetParagraphRuns());
        runs.RefitRuns();
        WriteEmbeddedText(*mBlock->GetText(column), runs);
    }
}
