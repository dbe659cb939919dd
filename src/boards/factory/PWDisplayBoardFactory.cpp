#include "boards/factory/PWDisplayBoardFactory.h"

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/undo/BoardUndoRecords.h"
#include "script/PWScript.h"

void PWDisplayBoardFactory::MakeBoards(PWScript& script) {
    script.AddDisplayBoard(PWScript::BoardSlot::StoryMap, std::make_shared<PWStoryMapDisplayBoard>());
    script.AddDisplayBoard(PWScript::BoardSlot::BeatBoard, std::make_shared<PWBeatDisplayBoard>());
}

std::unique_ptr<PWUndoObject> PWDisplayBoardFactory::CreateUndoObject(UndoKind kind, PWScript& script) {
    return CreateBoardUndoObject(kind, script);
}
