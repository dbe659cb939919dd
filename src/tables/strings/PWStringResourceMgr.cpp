#include "tables/strings/PWStringResourceMgr.h"

#include "core/PWImmortal.h"
#include "core/errors/PWException.h"
#include "core/files/PWProgramPaths.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kResourceFolder = "Resources";
constexpr const char* kListExtension = ".txt";
constexpr const char* kNumberedFile = "Numbered.tsv";
constexpr std::string_view kCommentMark = "//";
constexpr std::string_view kNameMark = "##";

struct ProgramTexts {
    PWStringResourceMgr manager{fs::path(pw::paths::GetDataFolder()) / kResourceFolder};
};

/// The lines of a file that are neither blank nor comments.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw PWFileException(errno);
    // Read in one piece, and split by a test of each character: the stream's iterator and a search for either
    // break, both a character at a time through a library call, took most of loading the program's texts.
    std::ostringstream contents;
    contents << stream.rdbuf();
    const std::string text = std::move(contents).str();

    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    std::vector<std::string> lines;
    for (auto start = std::ranges::find_if_not(text, isBreak); start != text.end();) {
        const auto end = std::find_if(start, text.end(), isBreak);
        if (std::string line(start, end); !line.starts_with(kCommentMark))
            lines.push_back(std::move(line));
        start = std::find_if_not(end, text.end(), isBreak);
    }
    return lines;
}

std::string_view ResolveEscape(char letter) {
    switch (letter) {
    case '\\':
        return "\\";
    case 'n':
        return "\n";
    case 'r':
        return "\r";
    case 't':
        return "\t";
    default:
        return {};
    }
}

} // namespace

PWStringResourceMgr::PWStringResourceMgr(const fs::path& folder) {
    LoadResourceFolder(folder);
}

const PWStringResourceMgr& PWStringResourceMgr::GetInstance() {
    return pw::Immortal<ProgramTexts>().manager;
}

std::string PWStringResourceMgr::GetString(const PWStringID& key) {
    return GetInstance().FindString(key);
}

std::string PWStringResourceMgr::FindString(const PWStringID& key) const {
    for (const PWStringResList& list : mLists) {
        if (list.name == key.listName && key.index >= 0 && key.index < std::ssize(list.entries))
            return Unescape(list.entries[key.index]);
    }
    return {};
}

std::string PWStringResourceMgr::FindNumberedString(int number) const {
    const auto found = mNumbered.find(number);
    return found == mNumbered.end() ? std::string() : Unescape(found->second);
}

std::string PWStringResourceMgr::Unescape(std::string_view entry) {
    std::string text;
    for (size_t at = 0; at < entry.size(); ++at) {
        if (entry[at] != '\\')
            text += entry[at];
        else if (++at < entry.size())
            text += ResolveEscape(entry[at]);
    }
    return text;
}

void PWStringResourceMgr::LoadResourceFolder(const fs::path& folder) {
    std::error_code missing;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        if (entry.is_regular_file(missing))
            files.push_back(entry.path());
    }
    std::ranges::sort(files);

    for (const fs::path& file : files) {
        if (strcasecmp(file.extension().c_str(), kListExtension) == 0)
            LoadResourceFile(file);
        else if (file.filename() == kNumberedFile)
            LoadNumberedFile(file);
    }
}

void PWStringResourceMgr::LoadResourceFile(const fs::path& file) {
    PWStringResList list;
    for (std::string& line : ReadLines(file)) {
        if (line.starts_with(kNameMark))
            list.name = line.substr(kNameMark.size());
        else
            list.entries.push_back(std::move(line));
    }
    mLists.push_back(std::move(list));
}

void PWStringResourceMgr::LoadNumberedFile(const fs::path& file) {
    for (const std::string& line : ReadLines(file)) {
        int number = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        if (error == std::errc() && *end == '\t')
            mNumbered.emplace(number, end + 1);
    }
}
