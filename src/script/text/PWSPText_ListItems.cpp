#include "script/text/PWSPText.h"

#include "core/messaging/messages/PWUpdateBoardMessage.h"
#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/lists/PWListItem.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "text/undo/PWUndoRecorder.h"

using namespace attributes;
using pw::textinterface::range::SELECTION;

PWRange PWSPText::InsertListItemParagraph(const PWUUID& itemId) {
    const auto item = GetScript() ? GetScript()->FindListItemById(itemId) : nullptr;
    if (!item)
        return {};
    const auto* title = item->FindValue(kTitle);
    const PWRange inserted = ReplaceText((title ? title->Get() : std::string()) + "\r", SELECTION);
    const PWElementList& elements = GetScript()->GetElementList();
    const auto* style = item->FindValue(kStyleID);
    const PWElement* element = style ? elements.FindElementByStyleSheetID(PWStyleSheetID(style->Get())) : nullptr;
    if (!element)
        element = elements.FindOutlineElement();
    if (element)
        ApplyElement(*element, PWRangeSpec(inserted.start));
    GetParagraphRuns().CreateRun(PWTextPosition(inserted.start)).AddLink(itemId);
    return inserted;
}

void PWSPText::DropBoardItems(const PWPoint& point, const PWMessage& message) {
    const auto* dragged = dynamic_cast<const PWUpdateBoardDragItemsMessage*>(&message);
    if (!dragged || dragged->GetItems().empty() || !GetScript() || IsSuspended())
        return;
    const int offset = OffsetAtPoint(point);
    if (offset < 0)
        return;
    SetSelection(PWRangeSpec(offset), false);
    const PWUndoRecorder step(*this, UndoKind::DragAndDrop);
    GetScript()->InsertListItems(dragged->GetItems(), offset);
}
