#include "script/text/PWSPScrapText.h"

#include "core/PWDataID.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/streams/PWStreamObjectVector.h"
#include "script/alternates/PWAltManager.h"
#include "script/elements/PWStreamObjectList.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/scenes/OmittedScenes.h"
#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/StreamedItems.h"

#include <algorithm>

namespace {

enum FieldTag : std::int32_t { kElements = 1, kStartingElement, kRuns, kAlternates, kDeletions, kNotes, kTags };

} // namespace

template <>
std::shared_ptr<PWSPScrapText> attributes::InitialValue() {
    return std::make_shared<PWSPScrapText>(InitialValue<std::shared_ptr<PWStyledText>>());
}

std::string attributes::ToText(const std::shared_ptr<PWSPScrapText>& value) {
    return value && value->GetText() ? value->GetText()->GetText(PWDocumentRangeSpec()) : std::string();
}

PWSPScrapText::PWSPScrapText() {
    SetScrapVersion(kScreenplayScrapVersion);
    SetDataType(pw::FourCharCode("sCRP"));
}

PWSPScrapText::PWSPScrapText(std::shared_ptr<PWStyledText> text) : PWSPScrapText() {
    SetText(std::move(text));
}

const PWElement* PWSPScrapText::GetElement() const {
    return mElements.FindElementByStyleSheetID(mElement);
}

void PWSPScrapText::SetElement(const PWElement& element) {
    mElement = element.GetStyleSheetID();
}

void PWSPScrapText::SetParagraphRuns(std::vector<PWSPParagraphRun> runs, int start, const PWAltManager& alternates) {
    mRuns = std::move(runs);
    mAlternates.clear();
    for (PWSPParagraphRun& run : mRuns) {
        run.ShiftBy(-start);
        for (const int id : run.GetAltIds()) {
            if (const std::shared_ptr<PWStyledText> alternate = alternates.Get(id))
                mAlternates[id] = std::make_shared<PWStyledText>(*alternate, false);
        }
    }
}

void PWSPScrapText::CopySideData(const PWSPText& source, const PWRange& range) {
    // A paragraph that starts where the range ends is in it only as the empty last one of a speech.
    const bool hasLast = GetOrigin() == ScrapOrigin::DualDialogueColumn;
    SetParagraphRuns(source.GetParagraphRuns().CopyRuns({range.start, range.end - !hasLast}), range.start,
                     source.GetAltManager());
    ForEachOmittedScene(source, range, [&](const PWEmbeddedOmittedScene& scene) {
        PWSPScrapText hidden;
        hidden.SetParagraphRuns(scene.GetParagraphRuns().GetRuns(), 0, source.GetAltManager());
        mAlternates.merge(hidden.mAlternates);
    });

    mDeletions.clear();
    if (const PWDeletionMgr* deletions = source.GetDeletionMgr()) {
        for (const PWDeletionRun& run : *deletions) {
            if (run.position >= range.start && run.position < range.end + hasLast)
                mDeletions.emplace_back(run.position - range.start, run.id);
        }
    }
    mNotes = source.GetScriptNoteMgr()->CopyNotes(range);
}

void PWSPScrapText::RestoreSideData(PWSPText& target, int offset, int blockStart) const {
    const int length = GetText()->GetLength();
    const auto place = [&](int own) { return offset + std::clamp(own, 0, length); };
    for (const PWSPParagraphRun& run : mRuns)
        target.GetParagraphRuns().CreateRun(PWTextPosition(place(run.GetRange().start))).CopyDataFrom(run);
    for (const PWDeletionRun& run : mDeletions)
        target.GetDeletionMgr()->Add(run.id, place(run.position));
    for (const PWSPScrapNoteScrapItem& item : mNotes) {
        // The note may have been deleted, or belong to the block that this one is a copy of.
        const PWScriptNoteRunsMgr::Run run = target.GetScriptNoteRunsMgr()->GetRun(item.note.GetId());
        if (!run || !run->IsInDualDialogue() || run->GetRange().start != blockStart)
            continue;
        run->SetRange({place(item.anchorOffset), place(item.anchorOffset + item.anchorLength)});
        run->SetInDualDialogue(false);
    }
}

void PWSPScrapText::AdoptAlternates(PWAltManager& manager) {
    const auto alternates = std::exchange(mAlternates, {});
    for (PWSPParagraphRun& run : mRuns) {
        std::vector<int> ids;
        for (const int formerId : run.GetAltIds()) {
            const auto found = alternates.find(formerId);
            if (found == alternates.end())
                continue;
            if (const int id = manager.Add(std::make_shared<PWStyledText>(*found->second, false));
                id != PWAltManager::kNoAlt) {
                ids.push_back(id);
                mAlternates[id] = found->second;
            }
        }
        run.SetAltIds(std::move(ids));
        run.SetCurrentAltIndex(run.GetCurrentAltIndex());
    }
}

void PWSPScrapText::Read(PWIStream& stream) {
    static const bool knowsTheScriptsObjects = (PWSPText::RegisterObjectKinds(), true);
    (void)knowsTheScriptsObjects;
    PWEngineScrapText::Read(stream);
    if (GetScrapVersion() >= kScreenplayScrapVersion)
        PWStructuredStream::Read(stream);
}

void PWSPScrapText::Write(PWOStream& stream) const {
    PWEngineScrapText::Write(stream);
    PWStructuredStream::Write(stream);
}

PWStructuredStream::FieldReaders PWSPScrapText::GetFieldReaders() {
    const auto readAlternates = [this](PWIStream& stream) {
        ReadItems(stream, [&] {
            int id = 0;
            auto text = std::make_shared<PWStyledText>();
            stream >> id >> *text;
            mAlternates[id] = std::move(text);
        });
    };
    return {
        {kElements, [this](PWIStream& stream) { PWStreamObjectList<PWElement>(mElements).Read(stream); }},
        {kStartingElement, [this](PWIStream& stream) { stream >> mElement; }},
        {kRuns, [this](PWIStream& stream) { PWStreamObjectVector(&mRuns).Read(stream); }},
        {kAlternates, readAlternates},
        {kDeletions, [this](PWIStream& stream) { PWStreamObjectVector(&mDeletions).Read(stream); }},
        {kNotes, [this](PWIStream& stream) { PWStreamObjectVector(&mNotes).Read(stream); }},
        {kTags, [this](PWIStream& stream) { stream >> mTags; }},
    };
}

PWStructuredStream::FieldWriters PWSPScrapText::GetFieldWriters() const {
    const auto writeElements = [this](PWOStream& stream) {
        PWElementList elements = mElements;
        PWStreamObjectList<PWElement>(elements).Write(stream);
    };
    const auto writeAlternates = [this](PWOStream& stream) {
        WriteItems(stream, mAlternates, [&](const auto& entry) { stream << entry.first << *entry.second; });
    };
    return {
        {kElements, writeElements},
        {kStartingElement, [this](PWOStream& stream) { stream << mElement; }},
        {kRuns, [this](PWOStream& stream) { PWStreamObjectVector(&mRuns).Write(stream); }},
        {kAlternates, writeAlternates},
        {kDeletions, [this](PWOStream& stream) { PWStreamObjectVector(&mDeletions).Write(stream); }},
        {kNotes, [this](PWOStream& stream) { PWStreamObjectVector(&mNotes).Write(stream); }},
        {kTags, [this](PWOStream& stream) { stream << mTags; }},
    };
}
