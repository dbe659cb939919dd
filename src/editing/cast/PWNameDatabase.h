#pragma once

#include <string>
#include <string_view>
#include <vector>

/// First names and surnames to christen characters with.
class PWNameDatabase {
public:
    /// The package libtext-names-perl carries the lists of the United States census.
    static constexpr char kCensusFile[] = "/usr/share/perl5/Text/Names.pm";

    /// Reads the census rows of a file (a name in capitals, two percentages and a rank), and passes over all else.
    /// A file that cannot be read has no names.
    explicit PWNameDatabase(const std::string& path = kCensusFile);

    [[nodiscard]] int GetCount() const { return static_cast<int>(mNames.size()); }
    /// In capitals, in the file's order, which ranks each list by how common its names are. The prefix may be in
    /// any case; an empty one finds nothing.
    [[nodiscard]] std::vector<std::string> LookUp(std::string_view prefix) const;

private:
    /// In capitals, each once, where it first stands in the file: a name can be both a first name and a surname.
    std::vector<std::string> mNames;
};
