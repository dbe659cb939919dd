#pragma once

#include "core/streams/PWStreamObject.h"

/// Names the text engine's character and paragraph style records that a paragraph uses.
class PWStyleSheetID : public PWStreamObject {
public:
    PWStyleSheetID() = default;
    explicit PWStyleSheetID(int id) : PWStyleSheetID(id, id, true) {}
    PWStyleSheetID(int styleID, int paragraphStyleID, bool consistent)
        : mStyleID(styleID), mParagraphStyleID(paragraphStyleID), mConsistent(consistent) {}

    [[nodiscard]] int GetStyleID() const { return mStyleID; }
    [[nodiscard]] int GetParagraphStyleID() const { return mParagraphStyleID; }
    /// Whether the id holds for the whole range that it was taken from.
    [[nodiscard]] bool GetConsistent() const { return mConsistent; }
    [[nodiscard]] bool IsEmpty() const { return mStyleID == 0 && mParagraphStyleID == 0; }

    /// Only the paragraph style counts, and not its sign.
    bool operator==(const PWStyleSheetID& other) const;

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    int mStyleID = 0;
    int mParagraphStyleID = 0;
    bool mConsistent = true;
};
