#pragma once

#include "core/styles/PWParagraphSpec.h"

#include <array>

/// A partial paragraph format: only the valid attributes are applied to a range, or are uniform over one.
/// Setting an attribute makes it valid.
class PWParagraphDesc : public PWParagraphSpec {
public:
    /// Nothing is valid.
    PWParagraphDesc() = default;
    /// Everything is valid.
    PWParagraphDesc(const PWParagraphSpec& spec) : PWParagraphSpec(spec) { SetAllValid(true); }

    /// Descriptors in which only the named attributes are valid.
    [[nodiscard]] static PWParagraphDesc StyleSheetID(const PWStyleSheetID& value);
    [[nodiscard]] static PWParagraphDesc FirstIndent(int value);
    [[nodiscard]] static PWParagraphDesc LeftIndent(int value);
    [[nodiscard]] static PWParagraphDesc RightIndent(int value);
    [[nodiscard]] static PWParagraphDesc SpaceBefore(int value);
    [[nodiscard]] static PWParagraphDesc Spacing(int value);
    [[nodiscard]] static PWParagraphDesc Leading(int value);
    [[nodiscard]] static PWParagraphDesc NewPage(bool value);
    [[nodiscard]] static PWParagraphDesc Alignment(PWAlignment value);
    [[nodiscard]] static PWParagraphDesc Identifier(const PWUUID& value);
    [[nodiscard]] static PWParagraphDesc Indents(int first, int left, int right);

    void SetStyleSheetID(const PWStyleSheetID& value) override;
    void SetFirstIndent(int value) override;
    void SetLeftIndent(int value) override;
    void SetRightIndent(int value) override;
    void SetSpaceBefore(int value) override;
    void SetSpacing(int value) override;
    void SetLeading(int value) override;
    void SetNewPage(bool value) override;
    void SetAlignment(PWAlignment value) override;
    void SetOutlineLevel(int value) override;
    void SetCanHide(bool value) override;
    void SetIdentifier(const PWUUID& value) override;

    [[nodiscard]] bool IsStyleSheetIDValid() const { return mStyleSheetIDValid; }
    [[nodiscard]] bool IsFirstIndentValid() const { return mFirstIndentValid; }
    [[nodiscard]] bool IsLeftIndentValid() const { return mLeftIndentValid; }
    [[nodiscard]] bool IsRightIndentValid() const { return mRightIndentValid; }
    [[nodiscard]] bool IsSpaceBeforeValid() const { return mSpaceBeforeValid; }
    [[nodiscard]] bool IsSpacingValid() const { return mSpacingValid; }
    [[nodiscard]] bool IsLeadingValid() const { return mLeadingValid; }
    [[nodiscard]] bool IsPageBreakValid() const { return mPageBreakValid; }
    [[nodiscard]] bool IsAlignmentValid() const { return mAlignmentValid; }
    [[nodiscard]] bool IsOutlineLevelValid() const { return mOutlineLevelValid; }
    [[nodiscard]] bool IsCanHideValid() const { return mCanHideValid; }
    [[nodiscard]] bool IsIdentifierValid() const { return mIdentifierValid; }

    void SetStyleSheetIDValid(bool valid) { mStyleSheetIDValid = valid; }
    void SetFirstIndentValid(bool valid) { mFirstIndentValid = valid; }
    void SetLeftIndentValid(bool valid) { mLeftIndentValid = valid; }
    void SetRightIndentValid(bool valid) { mRightIndentValid = valid; }
    void SetSpaceBeforeValid(bool valid) { mSpaceBeforeValid = valid; }
    void SetSpacingValid(bool valid) { mSpacingValid = valid; }
    void SetLeadingValid(bool valid) { mLeadingValid = valid; }
    void SetPageBreakValid(bool valid) { mPageBreakValid = valid; }
    void SetAlignmentValid(bool valid) { mAlignmentValid = valid; }
    void SetOutlineLevelValid(bool valid) { mOutlineLevelValid = valid; }
    void SetCanHideValid(bool valid) { mCanHideValid = valid; }
    void SetIdentifierValid(bool valid) { mIdentifierValid = valid; }
    void SetAllValid(bool valid);

    /// Whether the attribute is valid in both, with the same value.
    [[nodiscard]] bool IsSameStyleSheetID(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameFirstIndent(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameLeftIndent(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameRightIndent(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameSpaceBefore(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameSpacing(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameLeading(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameNewPage(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameAlignment(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameOutlineLevel(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsSameCanHide(const PWParagraphDesc& other) const;

    /// The same attributes are valid, with the same values. The identifiers take no part.
    [[nodiscard]] bool IsEqual(const PWParagraphDesc& other) const;
    [[nodiscard]] bool IsNotEqual(const PWParagraphDesc& other) const { return !IsEqual(other); }
    bool operator==(const PWParagraphDesc& other) const { return IsEqual(other); }

    /// Whether the outline level, can-hide and the identifier are valid is not streamed.
    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    /// The flags that a stream holds, in its order.
    static const std::array<bool PWParagraphDesc::*, 9> kStreamedFlags;

    bool mStyleSheetIDValid = false;
    bool mFirstIndentValid = false;
    bool mLeftIndentValid = false;
    bool mRightIndentValid = false;
    bool mSpaceBeforeValid = false;
    bool mSpacingValid = false;
    bool mLeadingValid = false;
    bool mPageBreakValid = false;
    bool mAlignmentValid = false;
    bool mOutlineLevelValid = false;
    bool mCanHideValid = false;
    bool mIdentifierValid = false;
};
