#include "reports/PWReportElement.h"

#include "core/color/PWColorUtils.h"

namespace {

PWFontSpec MakeDefaultFont() {
    PWFontSpec font(PWFontSpec::GetDefaultFontName(), 12);
    font.SetTextColor(PWColorUtils::GetWindowTextColor());
    font.SetBackColor(PWColorUtils::GetWindowColor());
    return font;
}

PWParagraphDesc MakeInvalidParagraph() {
    PWParagraphDesc desc;
    desc.SetAllValid(false);
    return desc;
}

} // namespace

PWReportElement::PWReportElement() : mParagraph(MakeInvalidParagraph()), mFont(MakeDefaultFont()) {}

PWReportElement::PWReportElement(int id, const PWParagraphDesc& paragraph, const PWFontSpec& font)
    : PWReportElement() {
    mId = id;
    if (id == 0)
        return;
    mParagraph = paragraph;
    mFont = font;
    if (mFont.GetBackColor() != PWColor::kWhite)
        mFont.SetBackColor(PWColor::kWhite);
}

void PWReportElement::SetFontSpec(const PWFontSpec& font) {
    if (!(mFont == font))
        mFont = font;
}

bool PWReportElement::IsSameFormat(const PWReportElement& other) const {
    return mId == other.mId && mParagraph == other.mParagraph && mFont == other.mFont;
}

void PWReportElement::MergeParagraphDesc(const PWParagraphDesc& desc) {
    if (desc.IsAlignmentValid())
        mParagraph.SetAlignment(desc.GetAlignment());
    if (desc.IsFirstIndentValid())
        mParagraph.SetFirstIndent(desc.GetFirstIndent());
    if (desc.IsLeftIndentValid())
        mParagraph.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsPageBreakValid())
        mParagraph.SetNewPage(desc.GetNewPage());
    if (desc.IsRightIndentValid())
        mParagraph.SetRightIndent(desc.GetRightIndent());
    if (desc.IsSpaceBeforeValid())
        mParagraph.SetSpaceBefore(desc.GetSpaceBefore());
    if (desc.IsLeadingValid())
        mParagraph.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid())
        mParagraph.SetSpacing(desc.GetSpacing());
    if (desc.IsStyleSheetIDValid())
        mParagraph.SetStyleSheetID(desc.GetStyleSheetID());
}

void PWReportElementFormat::AddLeftIndent(int points) {
    SetLeftIndent(GetLeftIndent() + points);
}

void PWReportElementFormat::AddRightIndent(int points) {
    SetRightIndent(GetRightIndent() + points);
}

void PWReportElementFormat::SetLeftIndent(int points) {
    element.MergeParagraphDesc(PWParagraphDesc::LeftIndent(points));
}

void PWReportElementFormat::SetRightIndent(int points) {
    element.MergeParagraphDesc(PWParagraphDesc::RightIndent(points));
}

void PWReportElementFormat::SetSize(int points) {
    PWFontSpec font = element.GetFont();
    font.SetSize(points);
    element.SetFontSpec(font);
}

void PWReportElementFormat::AddStyle(std::int64_t bits) {
    PWFontSpec font = element.GetFont();
    font.SetStyle(font.GetStyle() | bits);
    element.SetFontSpec(font);
}
