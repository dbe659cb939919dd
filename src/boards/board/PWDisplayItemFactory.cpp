#include "boards/board/PWDisplayItemFactory.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "boards/items/PWItem.h"

void PWDisplayItemFactory::AttachItem(PWItem& item, PWDisplayBoard& board) {
    if (auto* delegate = board.GetBoardCommandDelegate(); delegate && delegate->GetDisplayDataDelegate())
        item.SetDelegate(delegate->GetDisplayDataDelegate());
}
