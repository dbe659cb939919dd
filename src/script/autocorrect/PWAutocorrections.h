#pragma once

#include "script/autocorrect/PWAutocorrection.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

/// A working copy of the corrections, in the order in which they are shown. Nothing is stored before `SaveChanges`.
class PWAutocorrections {
public:
    static constexpr int kAtEnd = -1;

    [[nodiscard]] int GetCount() const { return static_cast<int>(mEntries.size()); }
    /// These three give null when there is none. Misspellings compare exactly.
    [[nodiscard]] const PWAutocorrection* GetEntry(int row) const;
    [[nodiscard]] const PWAutocorrection* Find(std::string_view misspelling) const;
    [[nodiscard]] const PWAutocorrection* FindRemoved(std::string_view misspelling) const;

    /// Lists an entry that the database has.
    void Add(std::string misspelling, PWAutocorrection::Correction builtIn, PWAutocorrection::Correction user,
             int index = kAtEnd);
    /// False, and no new row, while the last one is incomplete.
    bool AddBlankEntry();
    /// A misspelling that is not listed is inserted at the index.
    void SetCorrection(const std::string& misspelling, const std::string& text, int index = kAtEnd);
    void Rename(std::string oldMisspelling, const std::string& newMisspelling);
    void Remove(std::string misspelling);
    void RemoveRow(int row);
    void Sort();

    /// Stores the changes and empties the list. On failure, which gives false, both stay as they were.
    bool SaveChanges();

private:
    void Insert(PWAutocorrection entry, int index);

    std::vector<PWAutocorrection> mEntries;
    /// The misspellings of the entries that have no row in the database yet.
    std::set<std::string> mNotStored;
    /// The entries that were removed and still have a row.
    std::vector<PWAutocorrection> mRemoved;
};
