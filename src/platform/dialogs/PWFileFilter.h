#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One entry of a file dialog's list of types.
struct PWFileFilterEntry {
    std::string description;
    std::vector<std::string> patterns; ///< Such as "*.txt".

    /// The first pattern's extension with its dot; empty for a pattern that fixes none, such as "*.*".
    [[nodiscard]] std::string GetExtension() const;
};

/// The types that a file dialog offers, and the rules that keep a file's name in step with them.
class PWFileFilter {
public:
    /// Reads descriptions and patterns, each ended by a bar: "Text (*.txt)|*.txt;*.text|".
    explicit PWFileFilter(std::string_view text);

    /// The filter text of one entry that takes all the extensions, which have no dots.
    [[nodiscard]] static std::string MakeText(const std::vector<std::string>& extensions);

    [[nodiscard]] const std::vector<PWFileFilterEntry>& GetEntries() const { return mEntries; }
    /// The name to propose: it ends in `extension`, which replaces the extension of any of the filter's types.
    [[nodiscard]] std::string ProposeName(std::string_view name, std::string_view extension) const;
    /// The name under which a file of an entry's type is saved. The type's extension is added unless it is there.
    [[nodiscard]] std::string CompleteName(std::string_view name, std::size_t entry) const;

private:
    std::vector<PWFileFilterEntry> mEntries;
};
