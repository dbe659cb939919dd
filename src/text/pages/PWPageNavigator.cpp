#include "text/pages/PWPageNavigator.h"

#include "core/strings/Ascii.h"
#include "tables/keys/PageStrings.h"
#include "text/PWStyledText.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

std::string_view FirstCharacter(std::string_view utf8) {
    const auto continues = [](char c) { return (c & 0xC0) == 0x80; };
    return {utf8.begin(), std::find_if_not(utf8.begin() + 1, utf8.end(), continues)};
}

} // namespace

PWPageNavigator::PWPageNavigator(int pageCount, bool backwards, std::string_view pageList, const PWStyledText& text)
    : mIncluded(std::max(pageCount, 0), pageList.empty()), mBackwards(backwards) {
    ReadPageList(pageList, text);
    First();
}

void PWPageNavigator::First() {
    SetCurrentPage(mBackwards ? GetLastPage() : 0, true);
}

void PWPageNavigator::Next() {
    if (HasPage())
        SetCurrentPage(mCurrent + (mBackwards ? -1 : 1), true);
}

void PWPageNavigator::SetCurrentPage(int index, bool skipExcluded) {
    while (skipExcluded && Exists(index) && !mIncluded[index])
        index += mBackwards ? -1 : 1;
    mCurrent = Exists(index) ? index : kNoPage;
}

int PWPageNavigator::CountPages() const {
    return static_cast<int>(std::ranges::count(mIncluded, true));
}

void PWPageNavigator::SetRange(int first, int last, bool included) {
    const auto [low, high] = std::minmax(first, last);
    for (int index = std::max(low, 0); index <= std::min(high, GetLastPage()); ++index)
        mIncluded[index] = included;
}

void PWPageNavigator::ReadPageList(std::string_view list, const PWStyledText& text) {
    enum class Pending { Nothing, Page, Range };
    Pending pending = Pending::Nothing;
    int start = 0;

    while (!list.empty()) {
        const char next = list.front();
        if (ascii::IsDigit(next)) {
            const std::optional<int> page = ReadLabel(list, text);
            if (!page)
                return;
            if (pending == Pending::Range) {
                IncludeRange(start, *page);
                pending = Pending::Nothing;
            } else {
                start = *page;
                pending = Pending::Page;
            }
        } else if (next == '-' || next == ',' || next == ' ') {
            if (next != '-' && pending == Pending::Page)
                IncludePage(start);
            pending = next == '-' ? Pending::Range : Pending::Nothing;
            list.remove_prefix(1);
        } else {
            mErrorText = fmt::format("{}{}'", strings::kBadPageListCharacter.GetString(), FirstCharacter(list));
            return;
        }
    }
    if (pending != Pending::Nothing)
        IncludeRange(start, pending == Pending::Range ? GetLastPage() : start);
}

std::optional<int> PWPageNavigator::ReadLabel(std::string_view& list, const PWStyledText& text) {
    const std::string label(list.begin(), std::ranges::find_if_not(list, ascii::IsAlnum));
    list.remove_prefix(label.size());
    if (const int page = text.ParseNumberLabel(label); Exists(page))
        return page;
    mErrorText =
        fmt::format("{}\"{}\"{}", strings::kPageWord.GetString(), label, strings::kPageNotFoundAfterLabel.GetString());
    return std::nullopt;
}
