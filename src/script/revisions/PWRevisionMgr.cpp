#include "script/revisions/PWRevisionMgr.h"

#include "core/color/PWColorUtils.h"
#include "core/ranges/PWRangeSpec.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObjectVector.h"
#include "text/PWStyledText.h"
#include "text/styled/PWStyleWalker.h"

#include <algorithm>

constexpr std::array<PWRevisionsShownOption, 5> kRevisionsShownOptions{{
    {"From Active Revision Set Only", "Marks and styles show from the active revision set only."},
    {"Collated Script", "Individual pages show marks and styles from their highest value revision set."},
    {"From All Revision Sets", "Marks and styles from all revision sets show."},
    {"From All Revision Sets After and Including Latest Full Draft",
     "The latest \"full draft\" set acts as a new baseline for the script. \n"
     "All marks and styles will show from that baseline on."},
    {"None", "Marks and styles are hidden."},
}};

PWRevisionMgr::PWRevisionMgr(const PWRevisionMgr& other) : PWStreamObject(other) {
    *this = other;
    mRevisions = std::make_shared<Revisions>(*other.mRevisions);
    mDelegate.reset();
}

bool PWRevisionMgr::operator==(PWRevisionMgr& other) {
    return GetActiveRevisionIndex() == other.GetActiveRevisionIndex() && mOptions == other.mOptions &&
           *mRevisions == *other.mRevisions;
}

std::vector<int> PWRevisionMgr::GetRevisionIds() const {
    std::vector<int> ids;
    std::ranges::transform(*mRevisions, std::back_inserter(ids), &PWRevisionObject::GetId);
    return ids;
}

int PWRevisionMgr::GetRevisionIdAt(int index) const {
    return index >= 0 && index < std::ssize(*mRevisions) ? (*mRevisions)[index].GetId() : kNone;
}

int PWRevisionMgr::GetIndexOfRevision(int id) const {
    const PWRevisionObject* set = FindRevision(id);
    return set ? static_cast<int>(set - mRevisions->data()) : kNone;
}

PWRevisionObject* PWRevisionMgr::FindRevision(int id) const {
    const auto found = std::ranges::find(*mRevisions, id, &PWRevisionObject::GetId);
    return found != mRevisions->end() ? &*found : nullptr;
}

PWRevisionObject* PWRevisionMgr::FindRevisionByName(std::string_view name) const {
    const auto found = std::ranges::find(*mRevisions, name, &PWRevisionObject::GetName);
    return found != mRevisions->end() ? &*found : nullptr;
}

int PWRevisionMgr::GetLaterRevisionId(int first, int second) const {
    return GetRevisionIdAt(std::max(GetIndexOfRevision(first), GetIndexOfRevision(second)));
}

int PWRevisionMgr::GetLastFullDraftIndex() const {
    const auto found = std::find_if(mRevisions->rbegin(), mRevisions->rend(),
                                    [](const PWRevisionObject& set) { return set.IsFullDraft(); });
    return static_cast<int>(mRevisions->rend() - found) - 1;
}

PWRevisionMgr::Revisions::iterator PWRevisionMgr::GetLastFullDraft() const {
    return mRevisions->begin() + std::max(GetLastFullDraftIndex(), 0);
}

int PWRevisionMgr::GetHighestRevisionIndexInRange(const PWStyledText& text, const PWGenericRange<int>& range) const {
    int highest = kNone;
    if (range.IsEmpty())
        return highest;
    for (PWStyleWalker walker(text, range); walker.Current();) {
        if (const int id = walker.GetStyleKind(); id != PWRevisionObject::kNotRevised)
            highest = std::max(highest, GetIndexOfRevision(id));
    }
    return highest;
}

void PWRevisionMgr::AddDefaultRevision() {
    if (mLinked && mLinked->mRevisions != mRevisions)
        mLinked->AddDefaultRevision();
    PWRevisionObject& set = mRevisions->emplace_back();
    set.SetName("Red");
    set.SetColor(palette::kRed);
    set.SetId(1);
}

int PWRevisionMgr::GetActiveRevisionIndex() {
    if (mActiveIndex < 0 || mActiveIndex >= std::ssize(*mRevisions))
        ResetActiveRevision();
    return mActiveIndex;
}

PWRevisionObject& PWRevisionMgr::GetActiveRevision() {
    const int index = GetActiveRevisionIndex();
    return (*mRevisions)[index];
}

void PWRevisionMgr::SetActiveRevision(int index) {
    const std::shared_ptr<PWRevisionMgrDelegate> delegate = GetDelegate();
    if (delegate)
        delegate->WillChangeActiveRevision();
    if (mLinked)
        mLinked->SetActiveRevision(index);
    mActiveIndex = index;
    if (delegate)
        delegate->DidChangeActiveRevision();
}

void PWRevisionMgr::ResetActiveRevision() {
    if (mLinked)
        mLinked->ResetActiveRevision();
    if (mRevisions->empty())
        AddDefaultRevision();
    SetActiveRevision(0);
}

void PWRevisionMgr::Link(PWRevisionMgr* other) {
    mLinked = other;
    UpdateLinked();
}

void PWRevisionMgr::UpdateLinked() const {
    if (!mLinked)
        return;
    mLinked->mRevisions = mRevisions;
    mLinked->mActiveIndex = mActiveIndex;
    mLinked->mOptions = mOptions;
    mLinked->mShowAllSets = mShowAllSets;
    mLinked->mShowAllMarks = mShowAllMarks;
}

void PWRevisionMgr::Read(PWIStream& stream) {
    PWStreamObjectVector<PWRevisionObject> sets(mRevisions.get());
    stream >> sets >> mActiveIndex >> mShowAllSets >> mShowAllMarks >> mOptions.revisionMode >> mOptions.position;
    mOptions.shown = mShowAllSets || mShowAllMarks ? PWRevisionsShown::All : PWRevisionsShown::Active;
    UpdateLinked();
}

void PWRevisionMgr::Write(PWOStream& stream) const {
    stream << PWStreamObjectVector<PWRevisionObject>(mRevisions.get()) << mActiveIndex << mShowAllSets << mShowAllMarks
           << mOptions.revisionMode << mOptions.position;
}
