#include "core/styles/PWParagraphDesc.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

template <typename Value>
PWParagraphDesc Only(void (PWParagraphDesc::*set)(Value), std::type_identity_t<Value> value) {
    PWParagraphDesc desc;
    (desc.*set)(value);
    return desc;
}

} // namespace

const std::array<bool PWParagraphDesc::*, 9> PWParagraphDesc::kStreamedFlags = {
    &PWParagraphDesc::mStyleSheetIDValid, &PWParagraphDesc::mLeftIndentValid,  &PWParagraphDesc::mRightIndentValid,
    &PWParagraphDesc::mFirstIndentValid,  &PWParagraphDesc::mSpaceBeforeValid, &PWParagraphDesc::mSpacingValid,
    &PWParagraphDesc::mPageBreakValid,    &PWParagraphDesc::mAlignmentValid,   &PWParagraphDesc::mLeadingValid,
};

PWParagraphDesc PWParagraphDesc::StyleSheetID(const PWStyleSheetID& value) {
    return Only(&PWParagraphDesc::SetStyleSheetID, value);
}

PWParagraphDesc PWParagraphDesc::FirstIndent(int value) {
    return Only(&PWParagraphDesc::SetFirstIndent, value);
}

PWParagraphDesc PWParagraphDesc::LeftIndent(int value) {
    return Only(&PWParagraphDesc::SetLeftIndent, value);
}

PWParagraphDesc PWParagraphDesc::RightIndent(int value) {
    return Only(&PWParagraphDesc::SetRightIndent, value);
}

PWParagraphDesc PWParagraphDesc::SpaceBefore(int value) {
    return Only(&PWParagraphDesc::SetSpaceBefore, value);
}

PWParagraphDesc PWParagraphDesc::Spacing(int value) {
    return Only(&PWParagraphDesc::SetSpacing, value);
}

PWParagraphDesc PWParagraphDesc::Leading(int value) {
    return Only(&PWParagraphDesc::SetLeading, value);
}

PWParagraphDesc PWParagraphDesc::NewPage(bool value) {
    return Only(&PWParagraphDesc::SetNewPage, value);
}

PWParagraphDesc PWParagraphDesc::Alignment(PWAlignment value) {
    return Only(&PWParagraphDesc::SetAlignment, value);
}

PWParagraphDesc PWParagraphDesc::Identifier(const PWUUID& value) {
    return Only(&PWParagraphDesc::SetIdentifier, value);
}

PWParagraphDesc PWParagraphDesc::Indents(int first, int left, int right) {
    PWParagraphDesc desc = FirstIndent(first);
    desc.SetLeftIndent(left);
    desc.SetRightIndent(right);
    return desc;
}

void PWParagraphDesc::SetStyleSheetID(const PWStyleSheetID& value) {
    PWParagraphSpec::SetStyleSheetID(value);
    mStyleSheetIDValid = true;
}

void PWParagraphDesc::SetFirstIndent(int value) {
    PWParagraphSpec::SetFirstIndent(value);
    mFirstIndentValid = true;
}

void PWParagraphDesc::SetLeftIndent(int value) {
    PWParagraphSpec::SetLeftIndent(value);
    mLeftIndentValid = true;
}

void PWParagraphDesc::SetRightIndent(int value) {
    PWParagraphSpec::SetRightIndent(value);
    mRightIndentValid = true;
}

void PWParagraphDesc::SetSpaceBefore(int value) {
    PWParagraphSpec::SetSpaceBefore(value);
    mSpaceBeforeValid = true;
}

void PWParagraphDesc::SetSpacing(int value) {
    PWParagraphSpec::SetSpacing(value);
    mSpacingValid = true;
}

void PWParagraphDesc::SetLeading(int value) {
    PWParagraphSpec::SetLeading(value);
    mLeadingValid = true;
}

void PWParagraphDesc::SetNewPage(bool value) {
    PWParagraphSpec::SetNewPage(value);
    mPageBreakValid = true;
}

void PWParagraphDesc::SetAlignment(PWAlignment value) {
    PWParagraphSpec::SetAlignment(value);
    mAlignmentValid = true;
}

void PWParagraphDesc::SetOutlineLevel(int value) {
    PWParagraphSpec::SetOutlineLevel(value);
    mOutlineLevelValid = true;
}

void PWParagraphDesc::SetCanHide(bool value) {
    PWParagraphSpec::SetCanHide(value);
    mCanHideValid = true;
}

void PWParagraphDesc::SetIdentifier(const PWUUID& value) {
    PWParagraphSpec::SetIdentifier(value);
    mIdentifierValid = true;
}

void PWParagraphDesc::SetAllValid(bool valid) {
    for (auto flag : kStreamedFlags)
        this->*flag = valid;
    mOutlineLevelValid = mCanHideValid = mIdentifierValid = valid;
}

bool PWParagraphDesc::IsSameStyleSheetID(const PWParagraphDesc& other) const {
    return mStyleSheetIDValid && other.mStyleSheetIDValid && GetStyleSheetID() == other.GetStyleSheetID();
}

bool PWParagraphDesc::IsSameFirstIndent(const PWParagraphDesc& other) const {
    return mFirstIndentValid && other.mFirstIndentValid && GetFirstIndent() == other.GetFirstIndent();
}

bool PWParagraphDesc::IsSameLeftIndent(const PWParagraphDesc& other) const {
    return mLeftIndentValid && other.mLeftIndentValid && GetLeftIndent() == other.GetLeftIndent();
}

bool PWParagraphDesc::IsSameRightIndent(const PWParagraphDesc& other) const {
    return mRightIndentValid && other.mRightIndentValid && GetRightIndent() == other.GetRightIndent();
}

bool PWParagraphDesc::IsSameSpaceBefore(const PWParagraphDesc& other) const {
    return mSpaceBeforeValid && other.mSpaceBeforeValid && GetSpaceBefore() == other.GetSpaceBefore();
}

bool PWParagraphDesc::IsSameSpacing(const PWParagraphDesc& other) const {
    return mSpacingValid && other.mSpacingValid && GetSpacing() == other.GetSpacing();
}

bool PWParagraphDesc::IsSameLeading(const PWParagraphDesc& other) const {
    return mLeadingValid && other.mLeadingValid && GetLeading() == other.GetLeading();
}

bool PWParagraphDesc::IsSameNewPage(const PWParagraphDesc& other) const {
    return mPageBreakValid && other.mPageBreakValid && GetNewPage() == other.GetNewPage();
}

bool PWParagraphDesc::IsSameAlignment(const PWParagraphDesc& other) const {
    return mAlignmentValid && other.mAlignmentValid && GetAlignment() == other.GetAlignment();
}

bool PWParagraphDesc::IsSameOutlineLevel(const PWParagraphDesc& other) const {
    return mOutlineLevelValid && other.mOutlineLevelValid && GetOutlineLevel() == other.GetOutlineLevel();
}

bool PWParagraphDesc::IsSameCanHide(const PWParagraphDesc& other) const {
    return mCanHideValid && other.mCanHideValid && GetCanHide() == other.GetCanHide();
}

bool PWParagraphDesc::IsEqual(const PWParagraphDesc& other) const {
    const auto agree = [&](auto validity, auto isSame) {
        return (!(this->*validity) && !(other.*validity)) || (this->*isSame)(other);
    };
    return agree(&PWParagraphDesc::mStyleSheetIDValid, &PWParagraphDesc::IsSameStyleSheetID) &&
           agree(&PWParagraphDesc::mFirstIndentValid, &PWParagraphDesc::IsSameFirstIndent) &&
           agree(&PWParagraphDesc::mLeftIndentValid, &PWParagraphDesc::IsSameLeftIndent) &&
           agree(&PWParagraphDesc::mRightIndentValid, &PWParagraphDesc::IsSameRightIndent) &&
           agree(&PWParagraphDesc::mSpaceBeforeValid, &PWParagraphDesc::IsSameSpaceBefore) &&
           agree(&PWParagraphDesc::mSpacingValid, &PWParagraphDesc::IsSameSpacing) &&
           agree(&PWParagraphDesc::mLeadingValid, &PWParagraphDesc::IsSameLeading) &&
           agree(&PWParagraphDesc::mPageBreakValid, &PWParagraphDesc::IsSameNewPage) &&
           agree(&PWParagraphDesc::mAlignmentValid, &PWParagraphDesc::IsSameAlignment) &&
           agree(&PWParagraphDesc::mOutlineLevelValid, &PWParagraphDesc::IsSameOutlineLevel) &&
           agree(&PWParagraphDesc::mCanHideValid, &PWParagraphDesc::IsSameCanHide);
}

void PWParagraphDesc::Read(PWIStream& in) {
    PWParagraphSpec::Read(in);
    for (auto flag : kStreamedFlags)
        in >> this->*flag;
}

void PWParagraphDesc::Write(PWOStream& out) const {
    PWParagraphSpec::Write(out);
    for (auto flag : kStreamedFlags)
        out << this->*flag;
}
