#pragma once

#include "core/messaging/tokens/PWObjectDelegateToken.h"
#include "script/boards/PWBoardTokenDelegate.h"
#include "script/boards/PWScriptBoard.h"

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

/// The names of the board operations, as collaborating writers know them.
namespace board_tokens {

inline constexpr std::string_view kUpdateDisplayBoardSelections = "UpdateDisplayBoardSelections";
inline constexpr std::string_view kSelectItem = "SelectItem";
inline constexpr std::string_view kUnSelectItem = "UnSelectItem";
inline constexpr std::string_view kAddItem = "AddItem";
inline constexpr std::string_view kAddItems = "AddItems";
inline constexpr std::string_view kRemoveItem = "RemoveItem";
inline constexpr std::string_view kPasteItems = "PasteItems";
inline constexpr std::string_view kPasteItem = "PasteItem";
inline constexpr std::string_view kSetItemRect = "SetItemRect";
inline constexpr std::string_view kMoveItemRect = "MoveItemRect";
inline constexpr std::string_view kToggleSnapToGrid = "ToggleSnapToGrid";
inline constexpr std::string_view kDisplayBoardRedo = "DisplayBoardRedo";
inline constexpr std::string_view kDisplayBoardUndo = "DisplayBoardUndo";
inline constexpr std::string_view kDisplayBoardStartUndoRecording = "DisplayBoardStartUndoRecording";
inline constexpr std::string_view kDisplayBoardStopUndoRecording = "DisplayBoardStopUndoRecording";
inline constexpr std::string_view kAddListItem = "AddListItem";
inline constexpr std::string_view kRemoveListItem = "RemoveListItem";
inline constexpr std::string_view kSetListItemColor = "SetListItemColor";
inline constexpr std::string_view kSetListItemString = "SetListItemString";
inline constexpr std::string_view kSetListItemScrap = "SetListItemScrap";
inline constexpr std::string_view kSetListItemPageGoal = "SetListItemPageGoal";
inline constexpr std::string_view kSetListItemDisplay = "SetListItemDisplay";
inline constexpr std::string_view kShowHideStoryMap = "ShowHideStoryMap";
inline constexpr std::string_view kSetTargetScriptLength = "SetTargetScriptLength";
inline constexpr std::string_view kStoryMapHandleCommand = "StoryMapHandleCommand";
inline constexpr std::string_view kOutlineEditorPanelCommand = "OutlineEditorPanelCommand";
inline constexpr std::string_view kOutlineEditorUpdateLane = "OutlineEditorUpdateLane";
inline constexpr std::string_view kOutlineEditorUpdateLanes = "OutlineEditorUpdateLanes";
inline constexpr std::string_view kDisplayBoardAddImage = "DisplayBoardAddImage";

/// Every name above, in the order in which a command delegate learns them.
inline constexpr std::array kKnownNames = {
    kUpdateDisplayBoardSelections, kSelectItem, kUnSelectItem, kAddItem, kAddItems, kRemoveItem, kPasteItems,
    kPasteItem, kSetItemRect, kMoveItemRect, kToggleSnapToGrid, kDisplayBoardRedo, kDisplayBoardUndo,
    kDisplayBoardStartUndoRecording, kDisplayBoardStopUndoRecording, kAddListItem, kRemoveListItem,
    kSetListItemColor, kSetListItemString, kSetListItemScrap, kSetListItemPageGoal, kSetListItemDisplay,
    kShowHideStoryMap, kSetTargetScriptLength, kStoryMapHandleCommand, kOutlineEditorPanelCommand,
    kOutlineEditorUpdateLane, kOutlineEditorUpdateLanes, kDisplayBoardAddImage};

/// What `GetParam` and `SetParam` throw for an argument that the token does not have.
inline constexpr char kParamOutOfBounds[] = "Param index out of bounds";

} // namespace board_tokens

/// Announces an operation of a board, with its arguments, to the board's command delegate, for the length of a
/// scope: `if (PWBoardToken<const PWUUID&> token(board, board_tokens::kSelectItem, id); token.IsAccepted()) ...`.
/// Written, it names the board by its list id. An argument of reference type is not copied and must outlive it.
template <typename... Args>
class PWBoardToken : public PWSubscriberDelegateToken<PWScriptBoard, Args...> {
    using Base = PWSubscriberDelegateToken<PWScriptBoard, Args...>;

public:
    /// A token that is not primary does not make what runs while it lives part of its operation.
    PWBoardToken(PWScriptBoard& board, std::string_view name, bool primary, Args... args)
        : Base(&board, name, primary, std::forward<Args>(args)...) {}
    PWBoardToken(PWScriptBoard& board, std::string_view name, Args... args)
        : PWBoardToken(board, name, true, std::forward<Args>(args)...) {}
    ~PWBoardToken() override { this->Finish(); }

    /// Asks the command delegate once; true as well when the board has none.
    [[nodiscard]] bool IsAccepted() { return this->EnsureRegistered(); }

    /// The argument's value. Throws `std::runtime_error` for one that the token does not have.
    template <std::size_t Index>
    [[nodiscard]] decltype(auto) GetParam() {
        if constexpr (Index < sizeof...(Args))
            return &Base::template GetParam<Index>();
        else
            return OutOfBounds();
    }

    /// Exchanges a by-value argument for `value`, and returns the old one.
    template <std::size_t Index, typename Value>
    Value SetParam(Value value) {
        if constexpr (Index < sizeof...(Args)) {
            static_assert(std::is_same_v<std::tuple_element_t<Index, std::tuple<Args...>>, Value>,
                          "only an argument held by value can be exchanged");
            return std::exchange(Base::template GetParam<Index>(), std::move(value));
        } else {
            OutOfBounds();
            return value;
        }
    }

private:
    [[noreturn]] static std::nullptr_t OutOfBounds() { throw std::runtime_error(board_tokens::kParamOutOfBounds); }
};

/// A board token that gains one more argument once its operation has made it: the stream of a pasted item, or the
/// identifiers given to pasted items. Until then it writes nothing for it, and asking for it throws.
template <typename Appended, typename... Args>
class PWAppendingBoardToken : public PWBoardToken<Args...> {
    using Base = PWBoardToken<Args...>;
    using Stored = std::conditional_t<std::is_reference_v<Appended>,
                                      std::reference_wrapper<std::remove_reference_t<Appended>>, Appended>;

public:
    using Base::Base;
    ~PWAppendingBoardToken() override { this->Finish(); }

    void Append(Appended value) { mAppended.emplace(std::forward<Appended>(value)); }

    template <std::size_t Index>
    [[nodiscard]] decltype(auto) GetParam() {
        if constexpr (Index < sizeof...(Args)) {
            return Base::template GetParam<Index>();
        } else {
            static_assert(Index == sizeof...(Args), "a token gains only one argument");
            if (!mAppended)
                throw std::runtime_error(board_tokens::kParamOutOfBounds);
            return &Get();
        }
    }

    void Write(PWOStream& stream) const override {
        Base::Write(stream);
        if (mAppended)
            PWTokenParam<std::remove_cvref_t<Appended>>::Write(stream, Get());
    }

private:
    [[nodiscard]] std::remove_reference_t<Appended>& Get() const {
        if constexpr (std::is_reference_v<Appended>)
            return mAppended->get();
        else
            return const_cast<Stored&>(*mAppended);
    }

    std::optional<Stored> mAppended;
};

/// The operation of a card's resize, which the board keeps from the drag's first move to its release and gives each
/// new rectangle, so that the drag travels as one operation with the rectangle it ends with. It holds its arguments
/// itself, since it outlives the call that makes it, and is not primary: what runs meanwhile is announced on its own.
/// It keeps the rectangle that the card had, which a cancelled resize puts back before the operation travels.
class PWPendingRectToken final : public PWBoardToken<const PWUUID, PWGenericRect<int>> {
public:
    PWPendingRectToken(PWScriptBoard& board, std::string_view name, bool primary, PWUUID id, PWGenericRect<int> start)
        : PWBoardToken(board, name, primary, id, start), mStart(start) {}

    [[nodiscard]] const PWGenericRect<int>& GetStart() const { return mStart; }

private:
    PWGenericRect<int> mStart;
};
