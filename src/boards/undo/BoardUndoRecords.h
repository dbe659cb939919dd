#pragma once

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"
#include "script/lists/PWSubordinateTo.h"
#include "text/undo/PWUndoObject.h"

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

class PWItem;
class PWListItem;
class PWScript;
struct PWStyledTextDelegate;
class PWScriptBoard;
template <typename T>
class PWAttributeValue;

/// The records of the boards' undo steps. They name boards and items by identifier, never by pointer, so that a
/// step survives a board being closed: each restore looks the board up again, and skips what has gone.
class PWBeatUndoObject : public PWScriptUndo {
public:
    PWBeatUndoObject(UndoKind kind, PWScript& script);

    [[nodiscard]] bool IsEmpty() const override { return false; }

protected:
    [[nodiscard]] PWScript& GetScript() const { return mScript; }
    /// Null when the board has gone.
    [[nodiscard]] std::shared_ptr<PWScriptBoard> FindBoard(const PWUUID& boardId) const;

private:
    PWScript& mScript;
};

/// Cards and connectors that were added or removed, with where they stood on every board.
class PWAddRemoveBeatUndoObject : public PWBeatUndoObject {
public:
    PWAddRemoveBeatUndoObject(UndoKind kind, PWScript& script, bool added);

    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    std::unique_ptr<PWUndoObject> Undo() override;
    void DoUndo(PWUndoObject& inverse) override;

private:
    struct Placement {
        PWUUID boardId;
        std::shared_ptr<PWItem> item;
    };
    struct Entry {
        std::shared_ptr<PWListItem> item;
        std::list<Placement> boards;
    };
    /// A connector that was there before the step and stays, with the end caps it had.
    struct KeptCaps {
        std::shared_ptr<PWListItem> item;
        std::string front;
        std::string end;
    };
    struct OutlineState {
        PWSubordinateTo subordinateTo;
        double pageGoal = -1;
        double goalLength = -1;
        int styleId = 0;
        int level = 0;
    };

    void Record(const std::shared_ptr<PWListItem>& item);
    void RecordCaps(const std::shared_ptr<PWListItem>& item);
    /// Gives the kept connectors their caps back, and the inverse the caps that they have now.
    void RestoreCaps(PWUndoObject& inverse);
    void PutBack(const Entry& entry);
    void RestoreBoard(const PWUUID& boardId, const std::list<PWUUID>& order, const std::list<PWUUID>& ids);

    std::map<PWUUID, std::list<PWUUID>> mBoardOrders;
    std::map<PWUUID, OutlineState> mOutlineStates;
    std::list<Entry> mItems;
    std::list<KeptCaps> mKeptCaps;
    /// The items of `mItems`, so that a step of many items records each once without reading them all again.
    std::unordered_set<PWUUID> mRecorded;
    bool mAdded;
};

/// The rectangles of items before they moved. The arrangements tell the views before the board reloads.
class PWBeatRectangleUndo : public PWBeatUndoObject {
public:
    PWBeatRectangleUndo(UndoKind kind, PWScript& script);

    [[nodiscard]] std::string GetName() const override;
    [[nodiscard]] bool IsEmpty() const override { return mBoardId.IsNil() || mFrames.empty(); }
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    std::unique_ptr<PWUndoObject> Undo() override;

private:
    struct Frame {
        PWGenericRect<int> rect;
        PWUUID id;
    };
    [[nodiscard]] bool IsArrangement() const;

    std::list<Frame> mFrames;
    PWUUID mBoardId;
};

/// The rectangle of one item before it was resized, taken as soon as both the board and the item are known.
class PWBeatResizeUndo : public PWBeatUndoObject {
public:
    using PWBeatUndoObject::PWBeatUndoObject;

    [[nodiscard]] std::string GetName() const override { return "Size"; }
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    std::unique_ptr<PWUndoObject> Undo() override;

private:
    PWUUID mBoardId;
    PWUUID mItemId;
    PWGenericRect<int> mFrame;
};

/// A title as it was before it was typed over.
class PWBeatTitleUndo : public PWBeatUndoObject {
public:
    using PWBeatUndoObject::PWBeatUndoObject;

    [[nodiscard]] std::string GetName() const override { return "Typing"; }
    [[nodiscard]] bool IsEmpty() const override { return !mTitleValue || mItemId.IsNil() || mBoardId.IsNil(); }
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    std::unique_ptr<PWUndoObject> Undo() override;
    void DoUndo(PWUndoObject& inverse) override;

private:
    std::string mTitle;
    PWAttributeValue<std::string>* mTitleValue = nullptr;
    PWUUID mItemId;
    PWUUID mBoardId;
};

/// The colours of items or connectors before they changed.
class PWBeatColorUndo : public PWBeatUndoObject {
public:
    using PWBeatUndoObject::PWBeatUndoObject;

    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    std::unique_ptr<PWUndoObject> Undo() override;

private:
    void Take(const PWUUID& id);

    PWUUID mBoardId;
    std::map<PWUUID, PWColor> mColors;
};

/// Several records as one step, undone newest first, with the selection to come back to.
class PWGroupedBeatUndo : public PWBeatUndoObject {
public:
    using PWBeatUndoObject::PWBeatUndoObject;

    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    std::unique_ptr<PWUndoObject> Undo() override;

private:
    PWUUID mBoardId;
    std::deque<std::unique_ptr<PWUndoObject>> mChildren;
    std::list<PWUUID> mRestoreSelection;
    std::list<PWUUID> mOtherSelection;
};

/// Where a beat or structure point stands on the Story Map: its page goal, and the element and level of its lane.
struct PWOutlineGoalState {
    /// The item's values as they are now, with the lane of its card on the board, if one is named.
    [[nodiscard]] static PWOutlineGoalState Of(const std::shared_ptr<PWListItem>& item,
                                               const PWUUID& boardId = PWUUID());
    /// Gives the item these values again, and its card on that board its lane; the boards place it by them.
    void PutBack(const PWUUID& boardId = PWUUID()) const;
    bool operator==(const PWOutlineGoalState&) const = default;

    std::shared_ptr<PWListItem> item;
    PWSubordinateTo subordinateTo;
    double pageGoal = -1;
    double goalLength = -1;
    int styleId = -1;
    int level = 0;
    /// None when no board was named or the item had no card with a lane there.
    std::optional<PWUUID> laneId;
};

/// The page goals of beats and structure points before a step of the Story Map changed them, and the step's
/// changes to the script's text, which a drop into a lane may make: both come back as one.
class PWBeatPageGoalUndo : public PWBeatUndoObject {
public:
    using PWBeatUndoObject::PWBeatUndoObject;

    [[nodiscard]] std::string GetName() const override;
    [[nodiscard]] bool IsEmpty() const override { return mStates.empty() && (!mTextStep || mTextStep->IsEmpty()); }
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    void DidCloseGroup() override;
    std::unique_ptr<PWUndoObject> Undo() override;

private:
    void Record(const std::shared_ptr<PWListItem>& item);

    /// The board whose cards' lanes are kept: the first one named.
    PWUUID mBoardId;
    std::list<PWOutlineGoalState> mStates;
    std::unique_ptr<PWUndoObject> mTextStep;
    /// A copy of the hooks that the script text was given during the step; the text has them again while the
    /// step is undone or redone, for as long as this record lives.
    std::shared_ptr<PWStyledTextDelegate> mTextHooks;
};

/// The record of a step of the boards, or null for a kind that is not theirs.
[[nodiscard]] std::unique_ptr<PWUndoObject> CreateBoardUndoObject(UndoKind kind, PWScript& script);
