#pragma once

#include "core/color/PWColor.h"

#include <string>
#include <string_view>
#include <vector>

/// Whether a character's speeches are highlighted, and in what colour.
struct PWCharacterHighlight {
    std::string name;
    bool highlighted = false;
    PWColor color = PWColor::kUnset;

    bool operator==(const PWCharacterHighlight&) const = default;
};

/// The highlights of a script. Names compare without regard to case; a bad index throws `std::out_of_range`.
class PWCharacterHighlightList {
public:
    using Entries = std::vector<PWCharacterHighlight>;

    PWCharacterHighlightList() = default;
    explicit PWCharacterHighlightList(Entries entries) : mEntries(std::move(entries)) {}

    [[nodiscard]] Entries::const_iterator begin() const { return mEntries.begin(); }
    [[nodiscard]] Entries::const_iterator end() const { return mEntries.end(); }
    [[nodiscard]] std::size_t size() const { return mEntries.size(); }
    [[nodiscard]] bool empty() const { return mEntries.empty(); }
    [[nodiscard]] const PWCharacterHighlight& GetAt(std::size_t index) const { return mEntries.at(index); }

    /// Null when the name has no entry.
    [[nodiscard]] const PWCharacterHighlight* Find(std::string_view name) const;
    /// These two append an entry that is switched off for a name that has none.
    PWCharacterHighlight& FindOrAdd(std::string_view name);
    PWCharacterHighlight GetHighlight(std::string_view name) { return FindOrAdd(name); }
    void Add(PWCharacterHighlight entry) { mEntries.push_back(std::move(entry)); }
    /// The first entry of the old name takes the new one.
    void Rename(std::string_view oldName, std::string newName);

    /// Returns whether the entry is now switched on.
    bool ToggleHighlight(std::size_t index);
    /// Switches the entry on too.
    void SetColor(std::size_t index, const PWColor& color);
    void HighlightAll() { SetAll(true); }
    void UnhighlightAll() { SetAll(false); }
    /// False for an empty list.
    [[nodiscard]] bool AreAllHighlighted() const;

    bool operator==(const PWCharacterHighlightList&) const = default;

private:
    void SetAll(bool highlighted);

    Entries mEntries;
};
