#include "dialogs/production/PXRevisionSetDialog.h"

#include "core/styles/PWFontSpec.h"
#include "dialogs/controls/PXColorButton.h"
#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXInterfaceUtils.h"

namespace {

constexpr int kSwatchSize = 16;
constexpr int kLongestMark = 2;

constexpr int kUnderlines[] = {PWStyleBits::Plain, PWStyleBits::Underline, PWStyleBits::WordUnderline,
                               PWStyleBits::DoubleUnderline, PWStyleBits::DottedUnderline};

int FindUnderline(int style) {
    const auto found = std::ranges::find_if(kUnderlines, [style](int bit) { return (style & bit) != 0; });
    return found == std::end(kUnderlines) ? 0 : static_cast<int>(found - kUnderlines);
}

int WithBit(int style, int bit, bool on) {
    return on ? style | bit : style & ~bit;
}

} // namespace

PXRevisionSetDialog::PXRevisionSetDialog(PWRevisionObject& set)
    : PXDialog("Edit Revision Set"), mSet(set), mLabel(set.GetName()), mMark(set.GetRevisionString()),
      mPaper(PWRevisionObject::GetIndexFromPageColor(set.GetPageColor())), mFullDraft(set.IsFullDraft()),
      mColor(set.GetColor()), mBold(set.GetStyle() & PWStyleBits::Bold),
      mStrikeout(set.GetStyle() & PWStyleBits::Strikeout), mUnderline(FindUnderline(set.GetStyle())) {
    GetForm().AddEdit("&Label:", mLabel)->selectAll();
    GetForm().AddEdit("&Mark:", mMark, std::max(kLongestMark, static_cast<int>(mMark.size())));

    QStringList papers;
    for (const PWPageColorOption& option : PWRevisionObject::GetPageColorOptions())
        papers.append(ToQString(option.name));
    QComboBox* paper = GetForm().AddChoice("&Page color:", papers, mPaper);
    for (int index = 0; index < paper->count(); ++index)
        paper->setItemIcon(index, MakePaperIcon(PWRevisionObject::GetPageColorFromIndex(index)));
    GetForm().AddCheck("&Full draft (a new baseline)", mFullDraft);

    PXForm& text = GetForm().AddGroup("Revised Text");
    text.Add("&Color:", new PXColorButton(mColor, PWColor::kUnset));
    text.AddChoice("&Underline:", {"None", "Single", "Words Only", "Double", "Dotted"}, mUnderline);
    text.AddCheck("&Bold", mBold);
    text.AddCheck("&Strikethrough", mStrikeout);
}

QIcon PXRevisionSetDialog::MakePaperIcon(const PWColor& color) {
    return MakeColorSwatchBitmap(color, kSwatchSize, kSwatchSize, 0);
}

bool PXRevisionSetDialog::OnOK() {
    if (!PWRevisionObject::ValidateName(mLabel))
        return false;
    int style = WithBit(mSet.GetStyle(), PWStyleBits::Bold, mBold);
    style = WithBit(style, PWStyleBits::Strikeout, mStrikeout);
    for (const int underline : kUnderlines)
        style = WithBit(style, underline, underline == kUnderlines[mUnderline]);

    mSet.SetName(mLabel);
    mSet.SetRevisionString(mMark);
    mSet.SetPageColor(PWRevisionObject::GetPageColorFromIndex(mPaper));
    mSet.SetIsFullDraft(mFullDraft);
    mSet.SetColor(mColor);
    mSet.SetStyle(style);
    return true;
}
