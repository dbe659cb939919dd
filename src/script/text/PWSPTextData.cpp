#include "script/text/PWSPTextData.h"

#include "core/PWDataID.h"
#include "core/streams/PWStreamObjectVector.h"
#include "script/elements/PWElementList.h"
#include "script/elements/PWStreamObjectList.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPText.h"

namespace {

/// Which revisions show depends on the active one.
class PWSPRevisionMgrDelegate : public PWRevisionMgrDelegate {
public:
    explicit PWSPRevisionMgrDelegate(PWSPText& text) : mText(text) {}

    void DidChangeActiveRevision() override { mText.Redraw(); }

private:
    PWSPText& mText;
};

/// Hands the record's items to `carry` in the order of the stream, each with its type code if it has one.
template <typename Carrier>
void CarryItems(PWSPTextData& data, Carrier carry) {
    // A text without a script has the same stream, with these in place of the script's.
    PWElementList noElements;
    PWMoreContinued noMarks;
    PWDeletionMgr noDeletions;
    const auto orElse = [](auto* item, auto& standIn) -> auto& {
        return item ? *item : standIn;
    };
    const auto typed = [&](PWStreamObject&& item, const char(&code)[5]) {
        item.SetDataType(pw::FourCharCode(code));
        carry(item);
    };
    const auto untyped = [&](PWStreamObject&& item) { carry(item); };
    const PWSPText& text = data.text;

    carry(*data.paragraphRuns);
    typed(PWStreamObjectList<PWElement>(orElse(text.GetElementList(), noElements)), "eLEM");
    carry(data.searchedElements);
    typed(PWStreamObjectVector(&data.characters), "sTCH");
    typed(PWStreamObjectVector(&data.extensions), "sTCE");
    typed(PWStreamObjectVector(&data.transitions), "sTTR");
    typed(PWStreamObjectVector(&data.sceneIntros), "sTSI");
    untyped(PWStreamObjectVector(&data.locations));
    typed(PWStreamObjectVector(&data.timesOfDay), "sTST");
    typed(PWStreamObjectVector(&data.macros), "mCRO");
    untyped(PWHeaderMgr());
    bool unusedFlag = false;
    carry(unusedFlag);
    carry(data.firstCarriedFlag);
    carry(data.breaksAtSentences);
    carry(data.secondCarriedFlag);
    data.revisions.SetDataType(pw::FourCharCode("rVIS"));
    carry(data.revisions);
    carry(data.lockedPages);
    data.notes->SetDataType(pw::FourCharCode("sNTE"));
    carry(*data.notes);
    carry(orElse(text.GetMoreContinued(), noMarks));
    carry(orElse(text.GetDeletionMgr(), noDeletions));
    untyped(PWStreamObjectVector(&data.expandedBlocks));
    typed(PWStreamObjectVector(&data.actors), "aCTR");
    carry(data.voicePrefs);
    carry(data.indexCards);
    carry(*data.sceneNumbers);
    carry(data.usesCastList);
    carry(data.castListElementName);
    carry(data.thirdCarriedFlag);
    carry(data.sceneIntroSeparator);
    carry(data.timeOfDaySeparator);
    untyped(PWStreamObjectVector(&data.namedColors));
    carry(data.alternates);
}

} // namespace

void PWIndexCardPrefs::Read(PWIStream& stream) {
    bool unused = false;
    stream >> font >> cardsAcross >> secondNumber >> unused >> window >> flag;
}

void PWIndexCardPrefs::Write(PWOStream& stream) const {
    stream << font << cardsAcross << secondNumber << false << window << flag;
}

PWSPTextData::PWSPTextData(PWSPText& owner)
    : text(owner), sceneNumbers(std::make_unique<PWSceneNumberMgr>(&owner)),
      notes(std::make_shared<PWScriptNoteMgr>(&owner)), noteRuns(std::make_shared<PWScriptNoteRunsMgr>(&owner)),
      embeddedLooks(MakeEmbeddedLooks()) {
    lockedPages.SetText(&owner);
    revisionsDelegate = std::make_shared<PWSPRevisionMgrDelegate>(owner);
    revisions.SetDelegate(revisionsDelegate);
}

void PWSPTextData::Read(PWIStream& stream) {
    CarryItems(*this, [&](auto& item) { stream >> item; });
}

void PWSPTextData::Write(PWOStream& stream) const {
    // Through its text, which hands the record out to be changed: one list of the items then serves both ways.
    CarryItems(text.GetData(), [&](const auto& item) { stream << item; });
}
