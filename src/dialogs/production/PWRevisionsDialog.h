#pragma once

#include "script/revisions/PWRevisionMgr.h"

#include <optional>
#include <string>
#include <vector>

class PWSPText;

/// The rules of the Revisions dialog. It works on a copy of the script's revision sets and settings: nothing reaches
/// the script before `SaveRevisions`.
class PWRevisionsDialog {
public:
    explicit PWRevisionsDialog(PWSPText& text);

    [[nodiscard]] PWSPText& GetText() const { return mText; }

    /// The sets are edited in place.
    [[nodiscard]] PWRevisionMgr::Revisions& GetRevisionList() const { return *mWorking.GetRevisions(); }
    [[nodiscard]] int GetRevisionCount() const { return static_cast<int>(GetRevisionList().size()); }

    [[nodiscard]] bool GetRevisionMode() const { return mWorking.IsRevisionMode(); }
    void SetRevisionMode(bool on) { mWorking.SetRevisionMode(on); }
    /// Where the margin marks end, in points from the page's left edge.
    [[nodiscard]] int GetRevisionPosition() const { return mWorking.GetRevisionPosition(); }
    void SetRevisionPosition(int points) { mWorking.SetRevisionPosition(points); }
    [[nodiscard]] PWRevisionsShown GetRevisionsShown() const { return mWorking.GetRevisionsShown(); }
    void SetRevisionsShown(PWRevisionsShown shown) { mWorking.SetRevisionsShown(shown); }
    [[nodiscard]] bool GetShowRevisionPageColor() const { return mWorking.GetShowPageColor(); }
    void SetShowRevisionPageColor(bool show) { mWorking.SetShowPageColor(show); }

    [[nodiscard]] int GetActiveRevision() { return mWorking.GetActiveRevisionIndex(); }
    [[nodiscard]] std::string GetActiveRevisionName() { return mWorking.GetActiveRevision().GetName(); }
    /// These three answer false, and change nothing, when there is no such set.
    bool SetActiveRevision(int index);
    bool SetNextRevision() { return SetActiveRevision(GetActiveRevision() + 1); }
    bool SetPreviousRevision() { return SetActiveRevision(GetActiveRevision() - 1); }

    [[nodiscard]] bool CanAddRevision() const { return FindUnusedId().has_value(); }
    /// Appends a set with a name of its own, and returns its id; nothing when the ids have run out.
    std::optional<int> NewRevision();
    /// Refuses the active set, and asks about one that is in use. A bad index throws `std::out_of_range`.
    bool DeleteRevision(int index);
    /// `to` is a place between sets, from 0 to their count. Returns the set's new index.
    int MoveRevision(int from, int to);

    /// The marks of deleted sets leave the text. A change of the active set is an undo step.
    void SaveRevisions();

private:
    [[nodiscard]] std::optional<int> FindUnusedId() const;
    [[nodiscard]] bool IsUsedInScript(int id) const;

    PWSPText& mText;
    PWRevisionMgr mWorking;
    /// The text still carries these ids, so no new set may take one.
    std::vector<int> mDeletedIds;
};
