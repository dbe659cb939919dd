#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXDisplayBoardDelegate.h"
#include "boards/qt/PXItemBox.h"
#include "boards/qt/PXItemBoxPopoverController.h"
#include "core/attributes/PWAttributeKey.h"
#include "script/lists/ListTypes.h"
#include "script/lists/PWListItem.h"

void PXBoardView::AttachPopoverController(const PWDisplayBoard* board) {
    mHoverItemId = PWUUID();
    if (!board || board->GetListType() != kSubscriberTypeStoryMap) {
        mPopoverController.reset();
        return;
    }
    mPopoverController =
        std::make_unique<PXItemBoxPopoverController>(mPreviewPresentation.value_or(GetPreviewPresentationSetting()));
}

void PXBoardView::UsePreviewPresentation(PreviewPresentation presentation) {
    mPreviewPresentation = presentation;
    AttachPopoverController(GetBoard().get());
}

void PXBoardView::HidePreviewPopover() {
    if (mPopoverController && mPopoverController->IsShown())
        mPopoverController->Hide();
}

void PXBoardView::UpdateHoverPopover(const QPoint& point, bool press) {
    const auto board = GetBoard();
    PXItemBoxPopoverController* previews = mPopoverController.get();
    if (!board || !previews || board->GetListType() != kSubscriberTypeStoryMap)
        return;
    if (previews->GetPresentation() != (press ? PreviewPresentation::OnClick : PreviewPresentation::OnHover))
        return;
    if (const PXPopover* popover = previews->GetPopover();
        popover && previews->IsShown() && popover->frameGeometry().contains(viewport()->mapToGlobal(point)))
        return;

    const auto items = mDelegate->FindItemsAtPoint(*board, WindowToBoardPoint({point.x(), point.y()}));
    if (press && items.empty()) {
        previews->Hide();
        return;
    }
    if (!press && (board->GetMouseMode() != BoardMouseMode::None || previews->IsShown()))
        return;
    bool prepared = false;
    for (const auto& listItem : items) {
        const auto item = board->GetItem(listItem->GetUUID());
        // A scene's entry that the map has not placed yet, and all under it, show nothing.
        if (!item || (item->GetType() == kItemTypeSceneBeat && item->GetPlacementNumber() == -1))
            break;
        if (!prepared) {
            const PWGenericRect<int> frame = BoardToWindowRect(item->GetBounds());
            // The same spot again: a second click puts the previews away.
            if (!previews->PrepareFor(*viewport(), QRect(frame.x, frame.y, frame.width, frame.height),
                                      PXPopoverPreferredEdge::Left)) {
                if (press)
                    previews->Hide();
                return;
            }
            prepared = true;
        }
        previews->ShowItem(board, listItem->GetUUID());
    }
    if (previews->GetPreviewCount() == 0)
        return;
    if (press) {
        previews->Show();
        return;
    }
    // Back on the item it rested on last, the pointer need not wait again.
    const QPoint centre = previews->GetAnchorRect().center();
    const auto entry = board->HitTest(WindowToBoardPoint({centre.x(), centre.y()}));
    const PWUUID id = entry ? entry->GetUUID() : PWUUID();
    if (id == mHoverItemId)
        previews->Show();
    else
        previews->ScheduleShow();
    mHoverItemId = id;
}

bool PXBoardView::OpenPreviewForTyping(const PWUUID& id) {
    const auto board = GetBoard();
    PXItemBoxPopoverController* previews = mPopoverController.get();
    const auto listItem = board && previews ? board->GetListItem(id) : nullptr;
    const auto item = listItem ? board->GetItem(id) : nullptr;
    if (!item || listItem->GetListItemType() != kListItemTypeBeat)
        return false;
    const PWGenericRect<int> frame = BoardToWindowRect(item->GetBounds());
    // Prepared already, the card shown is this one's.
    if (previews->PrepareFor(*viewport(), QRect(frame.x, frame.y, frame.width, frame.height),
                             PXPopoverPreferredEdge::Left))
        previews->ShowItem(board, id);
    const auto principal = listItem->GetPrincipal();
    PXItemBox* card = previews->FindPreview(principal ? principal->GetUUID() : id);
    if (!card)
        return false;
    previews->Show();
    const auto shown = card->GetItem().lock();
    const PWAttributeControlSpec* title =
        shown ? shown->FindControlSpec(std::string(attributes::kTitle.GetName())) : nullptr;
    if (!title || !title->IsEditable())
        return true;
    card->SetEditControlId(title->controlId);
    if (card->IsEditing())
        card->FocusEditControl();
    return true;
}
