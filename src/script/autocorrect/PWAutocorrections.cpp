#include "script/autocorrect/PWAutocorrections.h"

#include "script/autocorrect/PWAutocorrectDatabaseMgr.h"

#include <algorithm>

namespace {

template <typename Entries>
auto FindIn(Entries& entries, std::string_view misspelling) {
    return std::ranges::find(entries, misspelling, &PWAutocorrection::GetMisspelling);
}

bool IsUsable(const PWAutocorrection& entry) {
    return !entry.GetMisspelling().empty() && !entry.GetCorrection().empty();
}

} // namespace

const PWAutocorrection* PWAutocorrections::GetEntry(int row) const {
    return row >= 0 && row < GetCount() ? &mEntries[row] : nullptr;
}

const PWAutocorrection* PWAutocorrections::Find(std::string_view misspelling) const {
    const auto found = FindIn(mEntries, misspelling);
    return found == mEntries.end() ? nullptr : &*found;
}

const PWAutocorrection* PWAutocorrections::FindRemoved(std::string_view misspelling) const {
    const auto found = FindIn(mRemoved, misspelling);
    return found == mRemoved.end() ? nullptr : &*found;
}

void PWAutocorrections::Add(std::string misspelling, PWAutocorrection::Correction builtIn,
                            PWAutocorrection::Correction user, int index) {
    Insert(PWAutocorrection(std::move(misspelling), std::move(builtIn), std::move(user)), index);
}

void PWAutocorrections::Insert(PWAutocorrection entry, int index) {
    mEntries.insert(GetEntry(index) ? mEntries.begin() + index : mEntries.end(), std::move(entry));
}

bool PWAutocorrections::AddBlankEntry() {
    if (!mEntries.empty() && !mEntries.back().GetDefaultCorrection() && !IsUsable(mEntries.back()))
        return false;
    mEntries.emplace_back();
    return true;
}

void PWAutocorrections::SetCorrection(const std::string& misspelling, const std::string& text, int index) {
    if (const auto listed = FindIn(mEntries, misspelling); listed != mEntries.end()) {
        listed->SetUserCorrection(text);
    } else if (const auto removed = FindIn(mRemoved, misspelling); removed != mRemoved.end()) {
        removed->SetUserCorrection(text);
        Insert(std::move(*removed), index);
        mRemoved.erase(removed);
    } else {
        mNotStored.insert(misspelling);
        Add(misspelling, {}, text, index);
    }
}

void PWAutocorrections::Rename(std::string oldMisspelling, const std::string& newMisspelling) {
    const auto old = FindIn(mEntries, oldMisspelling);
    if (old == mEntries.end() || oldMisspelling == newMisspelling)
        return;
    // A row that corrects nothing yet, given a listed misspelling, joins that entry instead of emptying its
    // correction: a new row typed over a stored correction would otherwise delete it when saved.
    const std::string correction = old->GetCorrection();
    if (!correction.empty() || !Find(newMisspelling))
        SetCorrection(newMisspelling, correction, static_cast<int>(old - mEntries.begin()));
    Remove(std::move(oldMisspelling));
}

void PWAutocorrections::Remove(std::string misspelling) {
    const auto entry = FindIn(mEntries, misspelling);
    if (entry == mEntries.end())
        return;
    if (mNotStored.erase(misspelling) == 0 && !misspelling.empty()) {
        entry->SetUserCorrection({});
        mRemoved.push_back(*entry);
    }
    mEntries.erase(entry);
}

void PWAutocorrections::RemoveRow(int row) {
    if (const PWAutocorrection* entry = GetEntry(row))
        Remove(entry->GetMisspelling());
}

void PWAutocorrections::Sort() {
    std::stable_sort(mEntries.begin(), mEntries.end());
}

bool PWAutocorrections::SaveChanges() {
    PWAutocorrectDatabaseMgr::Entries updates;
    PWAutocorrectDatabaseMgr::Entries inserts;
    PWAutocorrectDatabaseMgr::Entries deletes;
    const auto withdraw = [&](const PWAutocorrection& entry) {
        (entry.GetDefaultCorrection() ? updates : deletes).push_back(entry);
    };
    std::ranges::for_each(mRemoved, withdraw);
    for (const PWAutocorrection& entry : mEntries) {
        const bool isStored = !mNotStored.contains(entry.GetMisspelling());
        if (IsUsable(entry))
            (isStored ? updates : inserts).push_back(entry);
        else if (isStored)
            withdraw(entry);
    }
    if (!PWAutocorrectDatabaseMgr::GetInstance()->SaveChanges(updates, inserts, deletes))
        return false;
    *this = {};
    return true;
}
