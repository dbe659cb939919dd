#include "script/typewise/PWTypewiseWindow.h"

#include "core/input/PWKeyEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "text/PWTextInterface.h"
#include "text/processors/PWTextProcessorList.h"

#include <algorithm>

PWTypewiseWindow::~PWTypewiseWindow() {
    if (mShown)
        PWTextProcessorList::GetInstance().SetEnabled(true);
}

void PWTypewiseWindow::Open(const std::string& title, const PWTextInterface* text) {
    mShown = true;
    PWTextProcessorList::GetInstance().SetEnabled(false);
    ShowWindow(title);
    pw::Notifications().PostGenericNotification(notifications::kTypewiseWindowShown, text);
}

void PWTypewiseWindow::Close() {
    if (!mShown)
        return;
    mShown = false;
    HideWindow();
    mVisibleRows = kMaxVisibleRows;
    PWTextProcessorList::GetInstance().SetEnabled(true);
}

void PWTypewiseWindow::SetItems(Items items) {
    mItems = std::move(items);
    mSelected = 0;
    OnItemsChanged();
    SelectFirst();
}

void PWTypewiseWindow::SetVisibleRows(int rows) {
    mVisibleRows = std::clamp(rows, 1, kMaxVisibleRows);
}

PWTypewiseListItem PWTypewiseWindow::GetSelectedItem() const {
    return mItems.empty() ? PWTypewiseListItem() : mItems[mSelected];
}

void PWTypewiseWindow::SelectIndex(int row) {
    mSelected = std::max(std::min(row, static_cast<int>(mItems.size()) - 1), 0);
    OnSelectionChanged();
    if (mSelectionObserver)
        mSelectionObserver();
}

void PWTypewiseWindow::SelectByName(std::string_view name) {
    const auto found = std::ranges::find(mItems, name, &PWTypewiseListItem::GetName);
    SelectIndex(found == mItems.end() ? 0 : static_cast<int>(found - mItems.begin()));
}

bool PWTypewiseWindow::SelectByLetter(char16_t letter) {
    const auto found = std::ranges::find_if(mItems, [letter](const PWTypewiseListItem& item) {
        return item.GetLetter() != 0 &&
               PWStringUtils::ToUpperChar(item.GetLetter()) == PWStringUtils::ToUpperChar(letter);
    });
    if (found == mItems.end())
        return false;
    SelectIndex(static_cast<int>(found - mItems.begin()));
    return true;
}

bool PWTypewiseWindow::HandleNavigationKey(const PWKeyEvent& event) {
    const int count = static_cast<int>(mItems.size());
    if (count == 0)
        return false;
    const std::pair<KeyCode, int> targets[] = {
        {KeyCode::UpArrow, (mSelected + count - 1) % count},
        {KeyCode::DownArrow, (mSelected + 1) % count},
        {KeyCode::Home, 0},
        {KeyCode::End, count - 1},
        {KeyCode::PageUp, mSelected - mVisibleRows},
        {KeyCode::PageDown, mSelected + mVisibleRows},
    };
    for (const auto& [key, row] : targets) {
        if (event.GetKey().GetCode() == key) {
            SelectIndex(row);
            return true;
        }
    }
    return false;
}
