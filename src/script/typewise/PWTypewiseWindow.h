#pragma once

#include "core/PWNoncopyable.h"
#include "script/typewise/PWTypewiseListItem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PWKeyEvent;
class PWTextInterface;

namespace notifications {
/// The sender of both is the text that is being typed in.
inline constexpr std::string_view kTypewiseWindowShown = "Typewise Window Shown";
inline constexpr std::string_view kTypewiseWindowClosed = "Typewise Window Closed";
} // namespace notifications

/// The pop-up list of Typewise: its rows, which of them is selected, and whether it is open. A subclass puts it on
/// the screen, and on a click selects the row and calls the manager's `ChooseSelectedItem`.
class PWTypewiseWindow : pw::noncopyable {
public:
    using Items = std::vector<PWTypewiseListItem>;
    static constexpr int kMaxVisibleRows = 10;

    virtual ~PWTypewiseWindow();

    /// The text processors rest while it is open.
    void Open(const std::string& title, const PWTextInterface* text);
    void Close();
    [[nodiscard]] bool IsShown() const { return mShown; }

    [[nodiscard]] const Items& GetItems() const { return mItems; }
    /// The first row is then selected.
    void SetItems(Items items);
    [[nodiscard]] int GetVisibleRows() const { return mVisibleRows; }
    /// Until it closes.
    void SetVisibleRows(int rows);

    [[nodiscard]] int GetSelectedIndex() const { return mSelected; }
    /// One without a name when there are no rows.
    [[nodiscard]] PWTypewiseListItem GetSelectedItem() const;
    /// The nearest row that there is.
    void SelectIndex(int row);
    void SelectFirst() { SelectIndex(0); }
    /// The first row when none has the name.
    void SelectByName(std::string_view name);
    /// False, and no change, when no row has the letter.
    bool SelectByLetter(char16_t letter);
    /// True for the keys that move through the rows.
    bool HandleNavigationKey(const PWKeyEvent& event);

    /// For the manager, whose completion after the caret follows the selected row.
    void SetSelectionObserver(std::function<void()> observer) { mSelectionObserver = std::move(observer); }

protected:
    /// At the manager's `GetWindowPosition`. It is called again when the window is open already.
    virtual void ShowWindow(const std::string& /*title*/) {}
    virtual void HideWindow() {}
    virtual void OnItemsChanged() {}
    virtual void OnSelectionChanged() {}

private:
    Items mItems;
    std::function<void()> mSelectionObserver;
    int mSelected = 0;
    int mVisibleRows = kMaxVisibleRows;
    bool mShown = false;
};
