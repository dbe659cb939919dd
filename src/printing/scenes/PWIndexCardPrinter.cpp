#include "printing/scenes/PWIndexCardPrinter.h"

#include "core/PWCoreUtils.h"
#include "printing/scenes/PWIndexCard.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/PrintStrings.h"

namespace {

constexpr int kPaperColumns = 1;
constexpr int kPaperRows = 3;
/// Index-card paper leaves 1.75 inches at the sides and an inch at the top and the bottom.
constexpr int kPaperSideMargin = 126;
constexpr int kPaperTopMargin = 72;
/// The dialog keeps its adjustments in hundredths of an inch.
constexpr double kAdjustmentsPerInch = 100;
constexpr PWGenericPoint<double> kSmallCard{3, 5};
constexpr PWGenericPoint<double> kLargeCard{4, 6};

} // namespace

PWIndexCardPrinter::PWIndexCardPrinter(std::shared_ptr<PWPrintSpecImp> spec, std::string jobName, PWScript& script,
                                       std::set<int> selectedScenes, bool showsScriptText)
    : PWScenePrinter(std::move(spec), std::move(jobName), script, std::move(selectedScenes)),
      mShowsScriptText(showsScriptText) {}

void PWIndexCardPrinter::Configure(const PWPrintCardsDialog& dialog) {
    mFramesCards = dialog.FramesCards();
    mGrayBackground = dialog.HasGrayBackground();
    SetSelectionOnly(dialog.IsSelectedCardsOnly());
    mColumns = kPaperColumns;
    mRows = kPaperRows;
    mLayout = dialog.GetLayout();
    mOffsetX = dialog.GetHorizontalAdjustment() / kAdjustmentsPerInch;
    mOffsetY = dialog.GetVerticalAdjustment() / kAdjustmentsPerInch;
    switch (mLayout) {
    case CardLayout::Custom:
        mColumns = std::max(dialog.GetAcross(), 1);
        mRows = std::max(dialog.GetDown(), 1);
        break;
    case CardLayout::IndexCardPaper:
        break;
    case CardLayout::IndexCards: {
        mColumns = mRows = 1;
        mLargeCards = dialog.UsesLargeCards();
        const PWGenericPoint<double> card = mLargeCards ? kLargeCard : kSmallCard;
        SetPaperSize(card.x, card.y);
        break;
    }
    }
}

std::string PWIndexCardPrinter::GetJobName() const {
    return strings::kPrintJobIndexCards.GetString();
}

PWRect PWIndexCardPrinter::GetContentRect(const PWGraphics& graphics) const {
    const PWRect printable = GetPrintableArea();
    switch (mLayout) {
    case CardLayout::IndexCards:
        return printable;
    case CardLayout::IndexCardPaper:
        return PWRect::FromSize(printable.x + PWCoreUtils::InchesToPoints(mOffsetX) + kPaperSideMargin,
                                printable.y + PWCoreUtils::InchesToPoints(mOffsetY) + kPaperTopMargin,
                                printable.width - 2 * kPaperSideMargin, printable.height - 2 * kPaperTopMargin);
    case CardLayout::Custom:
        break;
    }
    return PWScenePrinter::GetContentRect(graphics);
}

PWRect PWIndexCardPrinter::GetCardRect(const PWRect& page, int position) const {
    const int width = page.width / mColumns;
    const int height = page.height / mRows;
    return PWRect::FromSize(page.x + width * (position % mColumns), page.y + height * (position / mColumns),
                            width - kCardGap, height - kCardGap);
}

void PWIndexCardPrinter::DrawItem(PWGraphics& graphics, int sceneIndex, int position) const {
    PWScript& script = GetScript();
    const PWIndexCard::Options options{
        .paneFocused = true, .emphasised = false, .showsPlaceholders = false, .outlined = mFramesCards};
    PWIndexCard card(sceneIndex, GetCardRect(GetContentRect(graphics), position), &script, graphics,
                     script.GetText()->GetData().indexCards.font, options, mShowsScriptText);
    card.Draw();
}
