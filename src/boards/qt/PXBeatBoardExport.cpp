#include "boards/qt/PXBeatBoardExport.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBoardView.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "tables/keys/FileStrings.h"

namespace {

/// The largest side of a PDF page, in points.
constexpr int kLargestPage = 14400;
constexpr char kFilter[] = "PDF Documents (*.pdf)|*.pdf|";
constexpr char kTooLarge[] = "The Beat Board is larger than a PDF page can be.";
constexpr char kTooLargeDetail[] = "Cards beyond 200 inches from the first card's corner will be left out.";
constexpr char kFailed[] = "The Beat Board could not be exported.";

std::shared_ptr<PWBeatDisplayBoard> FindBeatBoard(PWSPDocument& document) {
    PWScript* script = document.GetScript();
    return script ? std::dynamic_pointer_cast<PWBeatDisplayBoard>(
                        script->GetDisplayBoardAt(PWScript::BoardSlot::BeatBoard, 0))
                  : nullptr;
}

} // namespace

std::optional<std::string> ExportBeatBoardTo(PWSPDocument& document, const std::string& path) {
    const auto board = FindBeatBoard(document);
    if (!board)
        return "The script has no Beat Board.";
    // A view that no one sees renders the cards; it changes nothing that the writer's views show.
    PXBoardView renderer(&document);
    renderer.AttachBoard(board);
    return renderer.ExportToPDF(path);
}

void ExportBeatBoard(PWSPDocument& document) {
    const auto board = FindBeatBoard(document);
    if (!board)
        return;
    const PWGenericRect<int> content = board->GetItemsBounds();
    const int margins = 2 * PXBoardView::kPDFPageMargin;
    if ((content.width + margins > kLargestPage || content.height + margins > kLargestPage) &&
        PWDialogFactory::Message(kTooLarge, kTooLargeDetail, DialogChoices::OKCancel, PWDialogType::Warning) !=
            DialogResponse::OK)
        return;
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    // The script's display title as the Beat Board's export shows it; the suffix is read once.
    static const std::string suffix = strings::kBeatBoardTitleSuffix.GetString();
    const auto dialog =
        dialogs ? dialogs->CreateSaveAsDialog(document.GetTitle(true) + suffix, "pdf", kFilter) : nullptr;
    if (!dialog || !dialog->DoModal())
        return;
    if (const std::optional<std::string> failure = ExportBeatBoardTo(document, dialog->GetFileSpec().GetFullPath()))
        PWDialogFactory::Message(kFailed, *failure, DialogChoices::OK, PWDialogType::Error);
}
