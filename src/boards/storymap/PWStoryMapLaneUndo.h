#pragma once

#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/undo/BoardUndoRecords.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"
#include "script/elements/PWElementList.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

class PWListItem;
class PWScript;

/// One edit of the Story Map's lanes as one undo step: the lanes, the script's elements that the lanes stand for,
/// the board's height and where each beat stood, all as they were before the edit. Undoing puts that back and
/// keeps what it replaced, for redo. A lane edit may add, rename or re-level elements and take beats off the map
/// with a lane, so nothing less than the whole picture brings the saved file back as it was.
///
/// The board is named by its list id and looked up again on every undo, so a closed board is skipped.
class PWStoryMapLaneUndo : public PWBeatUndoObject {
public:
    /// Takes the picture now. An element that the edit has already made, before the step opened (the element
    /// editor adds the one that the writer defines), is left out of it, so that undoing takes it away again.
    PWStoryMapLaneUndo(std::string name, PWStoryMapDisplayBoard& board, PWScript& script, int madeStyleId = -1);

    [[nodiscard]] std::string GetName() const override { return mName; }
    /// True when the edit it was opened for left everything as it was.
    [[nodiscard]] bool IsEmpty() const override { return mUnchanged; }
    void DidCloseGroup() override;
    std::unique_ptr<PWUndoObject> Undo() override;

private:
    /// Everything a lane edit may change.
    struct Picture {
        std::vector<PWBoardLane> lanes;
        PWElementList elements;
        PWGenericRect<int> bounds;
        std::list<PWOutlineGoalState> goals;
        std::list<PWUUID> order;

        bool operator==(const Picture& other) const;
    };

    PWStoryMapLaneUndo(std::string name, PWUUID boardId, PWScript& script, Picture picture);

    [[nodiscard]] static Picture Take(PWStoryMapDisplayBoard& board, PWScript& script);
    [[nodiscard]] std::shared_ptr<PWStoryMapDisplayBoard> FindStoryMap() const;
    void PutBack(PWStoryMapDisplayBoard& board);
    void PutBackElements();
    void PutBackGoals(PWStoryMapDisplayBoard& board);
    void PutBackOrder(PWStoryMapDisplayBoard& board);

    std::string mName;
    PWUUID mBoardId;
    Picture mBefore;
    bool mUnchanged = false;
};
