#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/streams/PWStreamObject.h"

#include <optional>
#include <span>
#include <vector>

class PWRevisionMgr;
class PWStyledText;

/// A place where text was deleted in revision mode, and the id of the set that was active.
struct PWDeletionRun : PWStreamObject {
    PWDeletionRun() = default;
    PWDeletionRun(int offset, int revisionId) : position(offset), id(revisionId) {}

    bool operator==(const PWDeletionRun& other) const { return position == other.position && id == other.id; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    int position = 0;
    int id = 0;
};

/// The places of a text that are revised by a deletion, which leaves no characters to carry the mark.
/// The runs are sorted by position; one position may have runs of several sets.
class PWDeletionMgr : public PWStreamObject {
public:
    using Range = PWGenericRange<int>;

    static constexpr int kAnyId = -1;

    [[nodiscard]] const std::vector<PWDeletionRun>& GetRuns() const { return mRuns; }
    void SetRuns(std::vector<PWDeletionRun> runs);
    [[nodiscard]] auto begin() const { return mRuns.begin(); }
    [[nodiscard]] auto end() const { return mRuns.end(); }

    /// The text that the runs lie in, which tells where it ends; may be null.
    [[nodiscard]] const PWStyledText* GetText() const { return mText; }
    void SetText(const PWStyledText* text) { mText = text; }

    /// Adds nothing when there is such a run already.
    void Add(int id, int position);
    /// Follows an insertion or, with a negative delta, a deletion. A run at the position itself stays there.
    void AdjustForEdit(int delta, int position);
    /// Of the runs before the range's end; true when there were any.
    bool RemoveRuns(int id, const Range& range);
    /// Of every set, the range's end included.
    void RemoveRunsInRange(const Range& range);
    void RemoveDuplicates();

    [[nodiscard]] std::span<const PWDeletionRun> GetRunsIn(const Range& range, bool withEnd) const;
    /// The first run of the set in the range. An empty range finds one at its position.
    [[nodiscard]] std::optional<PWDeletionRun> FindRun(int id, const Range& range) const;
    /// The largest id, whatever its rank, the range's end included; -1 when there is none.
    [[nodiscard]] int GetHighestIdInRange(const Range& range) const;
    // For these two, a range that ends the text takes in the runs at its end.
    [[nodiscard]] bool ContainsRevisionIndex(const PWRevisionMgr& revisions, const Range& range, int index) const;
    [[nodiscard]] int GetHighestRevisionIndexInRange(const PWRevisionMgr& revisions, const Range& range) const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    [[nodiscard]] std::span<const PWDeletionRun> GetRunsOfText(const Range& range) const;

    std::vector<PWDeletionRun> mRuns;
    const PWStyledText* mText = nullptr;
};
