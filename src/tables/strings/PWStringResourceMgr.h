#pragma once

#include "tables/strings/PWStringID.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The contents of one list's file. Entries keep their escapes until they are looked up.
struct PWStringResList {
    std::string name;
    std::vector<std::string> entries;
};

/// The interface texts of a resource folder. Nothing changes after loading, so any thread may look texts up.
///
/// Each ".txt" file is one list: "##" begins the line that names it, "//" a comment, and every other line that is
/// not blank is the next entry. "Numbered.tsv" holds the numbered texts.
class PWStringResourceMgr {
public:
    /// A missing folder gives no texts; a file in it that cannot be read throws PWFileException.
    explicit PWStringResourceMgr(const std::filesystem::path& folder);

    /// The program's own texts, loaded on first use.
    [[nodiscard]] static const PWStringResourceMgr& GetInstance();
    [[nodiscard]] static std::string GetString(const PWStringID& key);

    /// The text from the first list of the key's name that is long enough, or an empty one.
    [[nodiscard]] std::string FindString(const PWStringID& key) const;
    [[nodiscard]] std::string FindNumberedString(int number) const;

    /// Resolves \n, \r, \t and a doubled backslash, and drops any other escape.
    [[nodiscard]] static std::string Unescape(std::string_view entry);

private:
    void LoadResourceFolder(const std::filesystem::path& folder);
    void LoadResourceFile(const std::filesystem::path& file);
    void LoadNumberedFile(const std::filesystem::path& file);

    std::vector<PWStringResList> mLists; ///< In the order of their files' names.
    std::unordered_map<int, std::string> mNumbered;
};
