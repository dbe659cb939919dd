#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The installed font families, sorted by name without regard to case.
class PWFontTable {
public:
    enum class Family { Unknown = 0, Roman = 0x10, Swiss = 0x20, Modern = 0x30, Script = 0x40, Decorative = 0x50 };

    struct Entry {
        std::string name;
        std::string alternateName;
        Family family = Family::Unknown;
    };
    using Enumerator = std::function<std::vector<Entry>()>;

    explicit PWFontTable(std::vector<Entry> entries);

    /// Built on first use. Without an enumerator it lists the faces that the program names itself.
    [[nodiscard]] static const PWFontTable& GetInstance();
    /// Says where the shared table comes from, and has it built afresh.
    static void SetEnumerator(Enumerator enumerator);

    /// The index of the first family with exactly that name or alternate name; -1 when there is none.
    [[nodiscard]] int FindFont(std::string_view name) const;
    [[nodiscard]] bool HasFont(std::string_view name) const { return FindFont(name) >= 0; }
    /// Null for an index outside the table.
    [[nodiscard]] const Entry* GetEntry(int index) const;
    [[nodiscard]] const std::vector<Entry>& GetEntries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};
