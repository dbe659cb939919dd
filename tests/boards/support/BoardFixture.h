#pragma once

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "core/input/PWMouseEvent.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/lists/PWListItem.h"
#include "tests/script/support/ScriptFixture.h"

#include <memory>
#include <string>
#include <vector>

/// Makes plain items for list items of any type, and the beat-board cards for beats and structure points
/// when asked to.
class TestItemFactory : public PWDisplayItemFactory {
public:
    explicit TestItemFactory(bool cards = false) : mCards(cards) {}

    [[nodiscard]] std::shared_ptr<PWItem> CreateItem(PWItemType type) override;
    /// Connectors form a group of their own.
    [[nodiscard]] PWItemType GetDisplayType(PWListItemType type) const override;

private:
    bool mCards;
};

/// Makes the records of the boards' undo steps, as the application's factory does, and no boards.
class UndoOnlyFactory : public PWScriptBoardFactory {
public:
    void MakeBoards(PWScript& /*script*/) override {}
    std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind, PWScript& script) override;
};

/// A board of the given list type whose items are what `TestItemFactory` makes.
class TestBoard : public PWDisplayBoard {
public:
    explicit TestBoard(PWSubscriberType type = kSubscriberTypeBeatBoard, std::vector<PWItemType> ranks = {
                                                                              kItemTypeGeneric, kItemTypePeerLink},
                       bool cards = true);

    [[nodiscard]] PWSubscriberType GetListType() const override { return mType; }
    [[nodiscard]] bool IsEmpty() const override { return GetItemCount() == 0; }
    [[nodiscard]] bool HasListItemData(const PWUUID& id) const override { return GetItem(id) != nullptr; }
    void OnItemDoubleClick(const PWMouseEvent& event, std::shared_ptr<PWListItem> item) override;
    /// Files the list item in the board's list, makes its item with the rectangle, and puts it in front.
    std::shared_ptr<PWItem> CreateItemForListItem(const std::shared_ptr<PWListItem>& item,
                                                  const PWGenericRect<int>* rect) override;

    struct DoubleClick {
        PWGenericPoint<int> point;
        PWUUID item;
    };
    std::vector<DoubleClick> doubleClicks;

private:
    PWSubscriberType mType;
};

/// A view that writes down what it hears, and answers as it is told.
class RecordingView : public PWDisplayBoardDelegate {
public:
    explicit RecordingView(std::string name = "view") : name(std::move(name)) {}

    [[nodiscard]] bool IsActiveView() const override { return active; }
    void DidSelectListItem(PWDisplayBoard&, const PWUUID& id) override { Note("select", id); }
    void DidUnselectListItem(PWDisplayBoard&, const PWUUID& id) override { Note("unselect", id); }
    void DidChangeFocusedItem(PWDisplayBoard&, const PWUUID& id, const PWUUID&) override { Note("focus", id); }
    void DidRemoveListItem(PWDisplayBoard&, const PWUUID& id, const PWGenericRect<int>&) override {
        Note("remove", id);
    }
    void DidChangeBounds(PWDisplayBoard&, const PWGenericRect<int>&) override { Note("bounds", {}); }
    void DidChangeZoomLevel(PWDisplayBoard&, double) override { Note("zoom", {}); }
    void DidUpdateItem(PWDisplayBoard& board, const PWUUID& id, bool flag) override {
        Note("update", id);
        PWDisplayBoardDelegate::DidUpdateItem(board, id, flag);
    }
    void ScrollBy(PWDisplayBoard&, const PWGenericPoint<int>& offset, const PWDisplayBoardDelegate*, bool) override {
        scrolls.push_back(offset);
    }
    [[nodiscard]] std::shared_ptr<PWListItem> FindItemAtPoint(PWDisplayBoard& board,
                                                              const PWGenericPoint<int>& point) override {
        ++hitTests;
        return answersHits ? PWDisplayBoardDelegate::FindItemAtPoint(board, point) : nullptr;
    }
    [[nodiscard]] bool ShouldMoveSelection(PWDisplayBoard&, const PWGenericPoint<int>&,
                                           const PWGenericPoint<int>&) override {
        ++moveQuestions;
        return allowsMoves;
    }
    [[nodiscard]] std::optional<PWGenericRect<int>> GetVisibleRect(PWDisplayBoard&) override { return visible; }
    [[nodiscard]] PWGenericPoint<int> BoardToScreenPoint(PWDisplayBoard&, const PWGenericPoint<int>& point) override {
        return {point.x + screenOffset.x, point.y + screenOffset.y};
    }

    void Note(std::string kind, const PWUUID& id) { events.emplace_back(std::move(kind), id); }

    std::string name;
    bool active = false;
    bool answersHits = true;
    bool allowsMoves = true;
    int hitTests = 0;
    int moveQuestions = 0;
    std::optional<PWGenericRect<int>> visible;
    /// Where the view's board origin lies on the screen.
    PWGenericPoint<int> screenOffset;
    std::vector<std::pair<std::string, PWUUID>> events;
    std::vector<PWGenericPoint<int>> scrolls;
};

/// A loaded script with a board on it and a view of the board.
class BoardTest : public ScriptTest {
protected:
    BoardTest();

    /// A beat on the board, made at the rectangle.
    std::shared_ptr<PWListItem> AddBeat(const PWGenericRect<int>& rect,
                                        PWListItemType type = kListItemTypeBeat);
    std::shared_ptr<PWListItem> AddBeatTo(TestBoard& target, const PWGenericRect<int>& rect,
                                          PWListItemType type = kListItemTypeBeat);
    [[nodiscard]] PWItem& ItemOf(const std::shared_ptr<PWListItem>& listItem) const;
    /// The identifiers of the board's items in drawing order, as the numbers in which the test made them.
    [[nodiscard]] std::vector<int> Order() const;
    [[nodiscard]] std::vector<int> Selection();
    [[nodiscard]] int NumberOf(const PWUUID& id) const;
    /// What the view heard, as "select 2" for the second item that the test made; only of `kind` when given.
    [[nodiscard]] std::vector<std::string> Heard(const RecordingView& from, std::string_view kind = {}) const;

    static PWMouseEvent Click(PWGenericPoint<int> point, int clicks = 1, bool control = false);

    std::shared_ptr<TestBoard> board = std::make_shared<TestBoard>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::vector<std::shared_ptr<PWListItem>> made;
};

/// The beat's page goal, in pages.
[[nodiscard]] double Goal(const PWListItem& item);

/// The script's Story Map, 500 by 200, with its timeline laid out over a script of twenty pages.
std::shared_ptr<PWStoryMapDisplayBoard> LaidOutStoryMap(PWScript& script);
