#pragma once

#include "core/geometry/PWGenericRange.h"

#include <memory>

class PWXMLUserDataCollection;

/// The data that one paragraph carries beside its formats, and the paragraph's range. Copies share their user data
/// until an edit of its paragraph moves the offsets of one of them.
class PWAbstractParagraphRun {
public:
    /// A run that belongs to no paragraph yet.
    PWAbstractParagraphRun();
    explicit PWAbstractParagraphRun(const PWGenericRange<int>& range);
    /// The changed mark is not copied.
    PWAbstractParagraphRun(const PWAbstractParagraphRun& other);
    PWAbstractParagraphRun& operator=(const PWAbstractParagraphRun& other);
    virtual ~PWAbstractParagraphRun() = default;

    [[nodiscard]] const PWGenericRange<int>& GetRange() const { return mRange; }
    virtual void SetRange(const PWGenericRange<int>& range) { mRange = range; }
    [[nodiscard]] int GetOffsetInRun(int offset) const { return offset - mRange.start; }

    /// `delta` units were inserted or deleted at the position. Only a change within the run, ends included, counts.
    virtual void TextChanged(int delta, int position);
    /// A deletion is about to take the run with it.
    virtual void WillBeRemoved() {}
    /// Whether the run carries no data, and so need not be stored.
    [[nodiscard]] virtual bool IsEmpty() const;

    [[nodiscard]] PWXMLUserDataCollection& GetUserDataCollection() const { return *mUserData; }
    /// Whether the two hold the same user data, which neither has moved since one was copied from the other.
    [[nodiscard]] bool SharesUserDataWith(const PWAbstractParagraphRun& other) const {
        return mUserData == other.mUserData;
    }
    void AdjustUserDataOffsets(int change, int position);

    /// A run marked changed survives a deletion that covers it. The mark lasts until the run is next fitted to its
    /// paragraph.
    [[nodiscard]] bool IsChanged() const { return mChanged; }
    void SetChanged(bool changed) { mChanged = changed; }

    /// Whether the run goes with a deletion from a text that was `textLength` long.
    [[nodiscard]] bool IsInsideRange(int textLength, const PWGenericRange<int>& deleted) const;
    [[nodiscard]] bool HasSameRange(const PWAbstractParagraphRun& other) const;
    /// Whether an insertion at the offset lands in or before the run.
    [[nodiscard]] bool ReachesPast(int offset) const;
    void ShiftBy(int delta);
    [[nodiscard]] static int MapOffsetAfterDeletion(int offset, const PWGenericRange<int>& deleted);

private:
    PWGenericRange<int> mRange;
    std::shared_ptr<PWXMLUserDataCollection> mUserData;
    bool mChanged = false;
};

/// The run of a paragraph outside a script, which carries nothing but user data.
class PWTextParagraphRun : public PWAbstractParagraphRun {
public:
    using PWAbstractParagraphRun::PWAbstractParagraphRun;
};
