#include "dialogs/production/PWRevisionsDialog.h"

#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/NumberedStrings.h"
#include "tables/keys/ScriptStrings.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kLastRevisionId = 200;

/// A deletion may lie at the very end.
PWRange GetAllPositions(const PWSPText& text) {
    return {0, text.GetLength() + 1};
}

/// Through the setters, so that the target's mirror and its delegate follow.
void CopySettings(PWRevisionMgr& source, PWRevisionMgr& target) {
    *target.GetRevisions() = *source.GetRevisions();
    target.SetRevisionMode(source.IsRevisionMode());
    target.SetRevisionPosition(source.GetRevisionPosition());
    target.SetRevisionsShown(source.GetRevisionsShown());
    target.SetShowPageColor(source.GetShowPageColor());
    target.SetActiveRevision(source.GetActiveRevisionIndex());
}

} // namespace

PWRevisionsDialog::PWRevisionsDialog(PWSPText& text) : mText(text), mWorking(text.GetRevisionMgr()) {
    PWAnalytics::TrackEvent("Revisions", {}, {});
    mWorking.Link(nullptr);
    // A script without sets gets its first one here.
    mWorking.SetActiveRevision(GetActiveRevision());
    mText.EndEditDualDialogue();
}

bool PWRevisionsDialog::SetActiveRevision(int index) {
    if (index < 0 || index >= GetRevisionCount())
        return false;
    mWorking.SetActiveRevision(index);
    return true;
}

std::optional<int> PWRevisionsDialog::FindUnusedId() const {
    for (int id = 1; id <= kLastRevisionId; ++id) {
        if (!mWorking.FindRevision(id) && std::ranges::count(mDeletedIds, id) == 0)
            return id;
    }
    return std::nullopt;
}

std::optional<int> PWRevisionsDialog::NewRevision() {
    const std::optional<int> id = FindUnusedId();
    if (!id)
        return id;
    const std::string base = strings::kNewRevisionName.GetString();
    std::string name = base;
    for (int number = 1; mWorking.FindRevisionByName(name); ++number)
        name = base + std::to_string(number);

    PWRevisionObject& set = GetRevisionList().emplace_back();
    set.SetName(name);
    set.SetId(*id);
    return id;
}

bool PWRevisionsDialog::IsUsedInScript(int id) const {
    const int savedIndex = mText.GetRevisionMgr().GetIndexOfRevision(id);
    return savedIndex != PWRevisionMgr::kNone &&
           (mText.IsRevisionIndexUsed(savedIndex) || mText.GetDeletionMgr()->FindRun(id, GetAllPositions(mText)));
}

bool PWRevisionsDialog::DeleteRevision(int index) {
    const int active = GetActiveRevision();
    if (index < 0 || index >= GetRevisionCount())
        throw std::out_of_range("invalid vector<T> subscript");
    const int id = GetRevisionList()[index].GetId();
    if (index == active) {
        PWDialogFactory::Message(strings::kActiveRevisionUndeletable.GetString());
        return false;
    }
    if (IsUsedInScript(id) &&
        PWDialogFactory::Message(PWMessageRequest{.text = strings::kDeleteRevisionWarning.GetString(),
                                                  .choices = DialogChoices::OKCancel,
                                                  .type = kWarningDialogType,
                                                  .defaultLabel = "Delete",
                                                  .cancelLabel = "Don't Delete"}) != DialogResponse::OK)
        return false;

    mDeletedIds.push_back(id);
    GetRevisionList().erase(GetRevisionList().begin() + index);
    if (index < active)
        mWorking.SetActiveRevision(active - 1);
    return true;
}

int PWRevisionsDialog::MoveRevision(int from, int to) {
    const int index = std::clamp(from < to ? to - 1 : to, 0, GetRevisionCount() - 1);
    const int activeId = mWorking.GetActiveRevision().GetId();
    PWRevisionMgr::Revisions& sets = GetRevisionList();
    const PWRevisionObject moved = sets.at(from);
    sets.erase(sets.begin() + from);
    sets.insert(sets.begin() + index, moved);
    mWorking.SetActiveRevision(mWorking.GetIndexOfRevision(activeId));
    return index;
}

void PWRevisionsDialog::SaveRevisions() {
    PWRevisionMgr& live = mText.GetRevisionMgr();
    if (live.operator==(mWorking))
        return;

    // The step remembers the active set by the index that it has from now on.
    const int formerIndex = mWorking.GetIndexOfRevision(live.GetActiveRevision().GetId());
    if (formerIndex != PWRevisionMgr::kNone && formerIndex != GetActiveRevision()) {
        const PWUndoRecorder step(mText, UndoKind::ActiveRevision);
        mText.PrepareUndo(ToPrepareKind(UndoKind::ActiveRevision), formerIndex);
    }
    CopySettings(mWorking, live);

    for (const int id : mDeletedIds)
        mText.GetDeletionMgr()->RemoveRuns(id, GetAllPositions(mText));
    mText.ClearUnknownRevisionMarks();
    mText.ReapplyCaret();
    mText.InvalidateAll();
}
