#include "dialogs/header/PWHeaderDialog.h"

#include "core/PWCoreUtils.h"
#include "platform/themes/PWThemes.h"
#include "text/embeds/PWEmbeddedRefMsgHandler.h"
#include "text/pages/PWMultiPageText.h"
#include "text/undo/PWUndoRecorder.h"

PWHeaderDialog::PWHeaderDialog(std::shared_ptr<PWMultiPageText> text) : mText(std::move(text)) {
    LoadTexts();
}

void PWHeaderDialog::LoadTexts() {
    const PWHeaderMgr& headers = mText->GetHeaderMgr();
    const PWRect paper = PWCoreUtils::InchesToPointsRect(
        PWGenericRect<double>::FromSize(0, 0, mText->GetPaperWidth(), mText->GetPaperHeight()));
    mEditTexts = {headers.CreateHeaderText(paper), headers.CreateFooterText(paper)};
    ApplyThemeColors();
    for (const auto& band : mEditTexts) {
        // The editors take no rich text from the clipboard.
        std::list<std::string> accepted = band->GetAcceptedDataTypes();
        accepted.remove(datatypes::kRichText);
        band->SetAcceptedDataTypes(std::move(accepted));
        band->SwapEmbedMsgHandler(std::make_unique<PWEmbeddedHeaderMsgHandler>());
        band->SetUndoMgr(this);
        band->SetTextListener(this);
    }
}

PWHeaderDialog::~PWHeaderDialog() {
    Clear();
    for (const auto& band : mEditTexts) {
        band->SetUndoMgr(nullptr);
        band->SetTextListener(nullptr);
    }
}

void PWHeaderDialog::ApplyThemeColors() {
    for (const auto& band : mEditTexts) {
        band->SetPageColor(PWThemes::GetInstance().GetColor(themes::kPageColor));
        band->SetTextColor(PWThemes::GetInstance().GetColor(themes::kTextColor));
    }
}

void PWHeaderDialog::SetActiveBand(Band band) {
    mActiveBand = band;
    Clear();
}

PWTextInterface* PWHeaderDialog::GetActiveTextInterface() {
    return &GetActiveText();
}

void PWHeaderDialog::InsertField(HeaderField field) {
    PWStyledText& band = GetActiveText();
    const PWUndoRecorder step(band, UndoKind::TextChange);
    band.InsertEmbeddedRef(PWEmbeddedHeaderObject(field));
    band.InvalidateAll();
}

void PWHeaderDialog::PrepareForStoring(PWStyledText& band) const {
    // The theme's colours are for the editor alone.
    band.SetPageColor(PWColor::kWhite);
    band.SetTextColor(mText->GetTextColorValue());
    band.SetShowInvisibles(false);
    if (band.GetLength() == 0)
        band.InsertTextAt(" ", PWRangeSpec(0));
    band.SetSelection(PWRangeSpec(0), false);
}

void PWHeaderDialog::ApplyTexts() {
    for (const auto& band : mEditTexts)
        PrepareForStoring(*band);
    mText->GetHeaderMgr().SetHeaderText(*mEditTexts[kHeader]);
    mText->GetHeaderMgr().SetFooterText(*mEditTexts[kFooter]);
    OnHeaderChanged();
}

void PWHeaderDialog::OnHeaderChanged() {
    mText->RelayoutRange(PWDocumentRangeSpec());
    mText->Redraw();
}
