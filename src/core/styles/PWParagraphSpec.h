#pragma once

#include "core/streams/PWStreamObject.h"
#include "core/styles/PWStyleSheetID.h"
#include "core/values/PWUUID.h"

enum class PWAlignment { Left = 0, Center = 1, Right = 2, Full = 3, ForceLeft = 4, ForceRight = 5 };

/// Line spacing is a 16.16 fixed-point factor, with 0 standing for single spacing.
struct PWSpacing {
    enum : int { Single = 0, One = 0x10000, OneAndAHalf = 0x18000, Double = 0x20000, Triple = 0x30000 };
};

struct PWLeading {
    enum : int { VeryTight = -2, Tight = -1, Regular = 0, Loose = 1 };
};

/// A complete paragraph format. Indents and the space before are in points.
class PWParagraphSpec : public PWStreamObject {
public:
    /// Eight and a half inches.
    static constexpr int kDefaultRightIndent = 612;

    PWParagraphSpec() = default;
    PWParagraphSpec(const PWStyleSheetID& styleSheetID, int firstIndent, int leftIndent, int rightIndent,
                    int spaceBefore, int spacing, int leading, bool newPage, PWAlignment alignment);

    [[nodiscard]] const PWStyleSheetID& GetStyleSheetID() const { return mStyleSheetID; }
    /// Relative to the left indent.
    [[nodiscard]] int GetFirstIndent() const { return mFirstIndent; }
    [[nodiscard]] int GetLeftIndent() const { return mLeftIndent; }
    [[nodiscard]] int GetRightIndent() const { return mRightIndent; }
    [[nodiscard]] int GetSpaceBefore() const { return mSpaceBefore; }
    /// See PWSpacing.
    [[nodiscard]] int GetSpacing() const { return mSpacing; }
    /// See PWLeading.
    [[nodiscard]] int GetLeading() const { return mLeading; }
    [[nodiscard]] bool GetNewPage() const { return mNewPage; }
    [[nodiscard]] PWAlignment GetAlignment() const { return mAlignment; }
    [[nodiscard]] int GetOutlineLevel() const { return mOutlineLevel; }
    [[nodiscard]] bool GetCanHide() const { return mCanHide; }
    [[nodiscard]] const PWUUID& GetIdentifier() const { return mIdentifier; }

    virtual void SetStyleSheetID(const PWStyleSheetID& value) { mStyleSheetID = value; }
    virtual void SetFirstIndent(int value) { mFirstIndent = value; }
    virtual void SetLeftIndent(int value) { mLeftIndent = value; }
    virtual void SetRightIndent(int value) { mRightIndent = value; }
    virtual void SetSpaceBefore(int value) { mSpaceBefore = value; }
    virtual void SetSpacing(int value) { mSpacing = value; }
    virtual void SetLeading(int value) { mLeading = value; }
    virtual void SetNewPage(bool value) { mNewPage = value; }
    virtual void SetAlignment(PWAlignment value) { mAlignment = value; }
    virtual void SetOutlineLevel(int value) { mOutlineLevel = value; }
    virtual void SetCanHide(bool value) { mCanHide = value; }
    virtual void SetIdentifier(const PWUUID& value) { mIdentifier = value; }

    /// The identifiers take no part.
    bool operator==(const PWParagraphSpec& other) const;
    [[nodiscard]] bool IsSameIdentifier(const PWParagraphSpec& other) const { return mIdentifier == other.mIdentifier; }

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    PWStyleSheetID mStyleSheetID;
    int mFirstIndent = 0;
    int mLeftIndent = 0;
    int mRightIndent = kDefaultRightIndent;
    int mSpaceBefore = 0;
    int mSpacing = PWSpacing::Single;
    int mLeading = PWLeading::Regular;
    bool mNewPage = false;
    PWAlignment mAlignment = PWAlignment::Left;
    int mOutlineLevel = 1;
    bool mCanHide = false;
    PWUUID mIdentifier;
};
