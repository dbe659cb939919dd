#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PWStyledText;

/// The pages that a list such as "1, 3, 5-12" chooses, and a walk over them in either direction.
/// The list names pages by the labels that they show; an empty one chooses all.
class PWPageNavigator {
public:
    static constexpr int kNoPage = -1;

    PWPageNavigator(int pageCount, bool backwards, std::string_view pageList, const PWStyledText& text);

    void First();
    void Next();
    void SetCurrentPage(int index, bool skipExcluded);
    [[nodiscard]] bool HasPage() const { return mCurrent != kNoPage; }
    [[nodiscard]] int GetCurrentPage() const { return mCurrent; }
    [[nodiscard]] bool IsBackwards() const { return mBackwards; }

    /// How many pages are chosen.
    [[nodiscard]] int CountPages() const;
    [[nodiscard]] bool IsIncluded(int index) const { return Exists(index) && mIncluded[index]; }
    void IncludePage(int index) { SetRange(index, index, true); }
    void ExcludePage(int index) { SetRange(index, index, false); }
    /// Both ends count, and may come in either order.
    void IncludeRange(int first, int last) { SetRange(first, last, true); }
    void ExcludeRange(int first, int last) { SetRange(first, last, false); }

    /// Why the list could not be read to its end; the pages chosen before that stay chosen.
    [[nodiscard]] const std::string& GetErrorText() const { return mErrorText; }

private:
    [[nodiscard]] int GetLastPage() const { return static_cast<int>(mIncluded.size()) - 1; }
    [[nodiscard]] bool Exists(int index) const { return index >= 0 && index <= GetLastPage(); }
    void SetRange(int first, int last, bool included);
    void ReadPageList(std::string_view list, const PWStyledText& text);
    std::optional<int> ReadLabel(std::string_view& list, const PWStyledText& text);

    std::vector<bool> mIncluded;
    int mCurrent = kNoPage;
    bool mBackwards;
    std::string mErrorText;
};
