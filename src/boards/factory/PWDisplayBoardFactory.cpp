#include "boards/factory/PWDisplayBoardFactory.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/factory/PWListBoard.h"
#include "boards/undo/BoardUndoRecords.h"
#include "script/PWScript.h"

void PWDisplayBoardFactory::MakeBoards(PWScript& script) {
    // The Story Map's own board does not yet place the cards that a file puts on it, and would drop them on saving:
    // until it does, the plain board keeps them.
    script.AddDisplayBoard(PWScript::BoardSlot::StoryMap, std::make_shared<PWListBoard>(kSubscriberTypeStoryMap));
    script.AddDisplayBoard(PWScript::BoardSlot::BeatBoard, std::make_shared<PWBeatDisplayBoard>());
}

std::unique_ptr<PWUndoObject> PWDisplayBoardFactory::CreateUndoObject(UndoKind kind, PWScript& script) {
    return CreateBoardUndoObject(kind, script);
}
