#pragma once

#include "core/geometry/PWGenericRange.h"
#include "script/pagination/PWPageRun.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PWKey;
class PWSPText;
class PWTextPosition;

/// The locked pages of a script, in the order of the text; without any the script is not locked.
///
/// A locked page always starts at its run and keeps its label. Text that overflows it makes pages with letters
/// (12A, 12B), and a page that loses all its text is merged into the one before (12-13).
class PWLockedPageMgr : public PWStreamObject {
public:
    /// Lets the user pick one of the labels; nothing when they cancel.
    using PageChooser = std::function<std::optional<int>(const std::vector<std::string>& labels)>;

    static constexpr int kNotFound = -1;

    void SetText(PWSPText* text) { mText = text; }

    // ---- The runs
    [[nodiscard]] bool HasLockedPages() const { return !mRuns.empty(); }
    [[nodiscard]] int CountRuns() const { return static_cast<int>(mRuns.size()); }
    [[nodiscard]] const std::vector<PWPageRun>& GetPageRuns() const { return mRuns; }
    /// Labels those that have no label, and breaks the pages afresh where they start elsewhere.
    void SetPageRuns(std::vector<PWPageRun> runs);
    /// Null unless a run starts exactly there.
    [[nodiscard]] const PWPageRun* FindRunAt(int offset) const;
    [[nodiscard]] bool IsLockedPageStart(int offset) const { return FindRunAt(offset) != nullptr; }
    /// The first locked page, other than the script's first, that starts in the range and after the offset.
    [[nodiscard]] int GetFirstLockedStartInRange(int offset, const PWGenericRange<int>& range) const;
    [[nodiscard]] int GetMaxLevelIndex() const;
    [[nodiscard]] int GetMaxLockLevel() const;
    [[nodiscard]] bool HasInsertedPages() const { return GetMaxLockLevel() > 0; }
    /// The index of the revision set under which the page that starts at the offset was locked, or -1.
    [[nodiscard]] int GetPageRevisionLevel(int offset) const;
    /// The highest revision index from the start of the locked page that a page has overflowed to the page's end.
    [[nodiscard]] int GetRevisionInForce(int page) const;
    /// How many merged pages the range passes over.
    [[nodiscard]] int CountDeletedPagesInRange(const PWGenericRange<int>& range) const;

    // ---- Labels
    /// Of the page that holds the position; empty when the script is not locked.
    [[nodiscard]] std::string GetPageNumberString(const PWTextPosition& position) const;
    /// The run must be one of this manager's. The offset is the number of the first page.
    [[nodiscard]] std::string GetRunLabel(const PWPageRun& run, int numberOffset) const;
    /// Where the page with the label starts, in any case, or `kNotFound`. "13" also finds a page "12-14".
    [[nodiscard]] int FindPageByLabel(std::string_view label) const;
    void RefreshPageNumbers();

    // ---- Commands. Each first folds up dual dialogue that is being edited.
    /// Locks every page that is not locked yet.
    void LockPages();
    /// Numbers the pages after the position's afresh, going on from those before.
    void RelockPages(const PWTextPosition& position);
    /// Unless `all`, only the pages of the latest level of insertion, if there are any.
    void UnlockPages(bool all);
    /// Starts a locked page there. The pages after it keep their labels, so before any of those it gets a letter.
    void InsertLockedPageAt(const PWTextPosition& position);
    /// Tells the user when that is the first page, which stays.
    void RemoveLockedPageAt(const PWTextPosition& position);
    /// Makes a locked page nearby, which the user picks, start with the position's paragraph.
    void AdjustLockedPage(const PWTextPosition& position, const PageChooser& choose);
    /// False, and nothing changes, when another page has the label. An empty one brings back the page's own.
    bool SetPageNumberAt(const PWTextPosition& position, const std::string& label);

    // ---- Edits
    /// Follows an insertion or, with a negative delta, a deletion that the text already holds.
    void ShiftPositions(int delta, int at);
    /// Whether the key would join a locked page to the one before.
    [[nodiscard]] bool IsDeletionBlocked(const PWKey& key) const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    using RunIterator = std::vector<PWPageRun>::const_iterator;

    [[nodiscard]] RunIterator FindFirstRunAfter(int offset) const;
    /// The last run that starts at or before the offset, or else the first.
    [[nodiscard]] std::size_t FindRunHolding(int offset) const;
    [[nodiscard]] int GetNumberOffset() const;
    [[nodiscard]] int GetPageAt(int offset) const;
    [[nodiscard]] int GetNextPlainIndex() const;
    [[nodiscard]] std::string MakeRunLabel(std::size_t index, int numberOffset) const;
    [[nodiscard]] std::string MakeOverflowLabel(std::size_t index, int pagesAfter) const;
    [[nodiscard]] bool HasLabel(std::string_view label) const;
    [[nodiscard]] std::string MakeUnique(std::string label) const;
    [[nodiscard]] PWPageRun MakeRunAfter(std::size_t index, int offset, int pagesAfter) const;
    void MergeCollapsedPages();
    void BeginCommand() const;
    void Repaginate() const;

    std::vector<PWPageRun> mRuns;
    PWSPText* mText = nullptr;
};
