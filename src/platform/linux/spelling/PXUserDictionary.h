#pragma once

#include <set>
#include <string>
#include <vector>

/// The words that the writer has learned, kept in a UTF-8 file of one word a line that only the user may read.
/// A list that an editor saved with a byte-order mark, as UTF-16, or with Windows line ends is read as well, and
/// written back as plain UTF-8 the next time it changes.
///
/// Each change rewrites the file whole, so that it is always the old or the new list. A file that does not read
/// whole is never written over: what is learned then lasts for the session only.
class PXUserDictionary {
public:
    static constexpr int kMaxWordLength = 255;

    explicit PXUserDictionary(std::string path) : mPath(std::move(path)) {}

    /// Reads the file once; a missing file is an empty list.
    void Load();
    [[nodiscard]] const std::set<std::string>& GetWords() const { return mWords; }
    [[nodiscard]] bool Contains(const std::string& word) const { return mWords.contains(word); }
    [[nodiscard]] bool IsWritable() const { return mWritable; }

    /// A word that a line of the file can hold.
    [[nodiscard]] static bool IsLearnable(const std::string& word);
    /// The word with straight quotes and apostrophes, as the list keeps it.
    [[nodiscard]] static std::string Straightened(std::string word);
    /// False for a word that cannot be learned. A failed write is reported to the user, and the word stays.
    bool Add(const std::string& word);
    bool Remove(const std::string& word);

private:
    /// Why the lines are not a list of words, or empty when they are one.
    [[nodiscard]] static std::string FindFault(const std::vector<std::string>& lines);
    void Save() const;

    std::string mPath;
    std::set<std::string> mWords;
    bool mLoaded = false;
    bool mWritable = true;
};
