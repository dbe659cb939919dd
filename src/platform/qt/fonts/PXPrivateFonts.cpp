#include "platform/qt/fonts/PXPrivateFonts.h"

#include "core/fonts/FontNames.h"
#include "platform/qt/fonts/PXFontRelabeller.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

struct StandIn {
    const char* name;
    const char* family; ///< Used when no family of that name is installed.
};

constexpr StandIn kStandIns[] = {
    {fontnames::kCourier, "Liberation Mono"},         {fontnames::kCJK, "Noto Sans Mono CJK SC"},
    {fontnames::kDevanagari, "Noto Sans Devanagari"}, {fontnames::kSymbols, "Noto Sans Symbols2"},
    {fontnames::kArial, "Liberation Sans"},           {fontnames::kTimes, "Liberation Serif"},
    {fontnames::kCourierNew, "Liberation Mono"},
};

struct ScreenplayStyle {
    const char* name;
    bool bold;
    bool italic;
};

constexpr ScreenplayStyle kScreenplayStyles[] = {
    {"Regular", false, false}, {"Bold", true, false}, {"Italic", false, true}, {"Bold Italic", true, true}};

/// Whether a name matches a pattern in which "*" stands for any run of characters, as a folder's name filters do:
/// without regard to the case of ASCII letters.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto same = [&](char a, char b) { return fold(a) == fold(b); };
    std::size_t n = 0, p = 0;
    std::optional<std::pair<std::size_t, std::size_t>> lastStar; // Where the last "*" was, and the name's place then.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            lastStar = {++p, n};
        } else if (p < pattern.size() && same(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (lastStar) {
            p = lastStar->first;
            n = ++lastStar->second;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

enum class Depth { FolderOnly, WithSubfolders };

/// What a folder's entry is: a link counts as the file that it leads to, but never as a folder.
struct EntryKind {
    bool file = false;
    bool folder = false;
};

EntryKind KindOf(int folder, const dirent& entry) {
    struct stat status {};
    switch (entry.d_type) {
    case DT_REG:
        return {.file = true};
    case DT_DIR:
        return {.folder = true};
    case DT_UNKNOWN:
        if (fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(status.st_mode))
            return {.file = S_ISREG(status.st_mode), .folder = S_ISDIR(status.st_mode)};
        [[fallthrough]];
    case DT_LNK:
        return {.file = fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode)};
    default:
        return {};
    }
}

/// The files in the folder whose names match one of the patterns, sorted: files and links to files, not hidden ones,
/// and with the subfolders, those of the subfolders that are not hidden and not links. Qt's iterator would do, but it
/// compiles each pattern into a regular expression, which took a tenth of a conversion's own start.
QStringList ListFiles(const QString& folder, const std::vector<std::string_view>& patterns,
                      Depth depth = Depth::FolderOnly) {
    QStringList paths;
    std::vector<std::string> folders{folder.toStdString()};
    while (!folders.empty()) {
        const std::string path = std::move(folders.back());
        folders.pop_back();
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(path.c_str()), closedir);
        if (!listing)
            continue;
        const std::string prefix = path.ends_with('/') ? path : path + '/';
        while (const dirent* entry = readdir(listing.get())) {
            const std::string_view name = entry->d_name;
            if (name.starts_with('.'))
                continue;
            const EntryKind kind = KindOf(dirfd(listing.get()), *entry);
            if (kind.folder && depth == Depth::WithSubfolders)
                folders.push_back(prefix + entry->d_name);
            else if (kind.file &&
                     std::ranges::any_of(patterns, [&](auto pattern) { return MatchesPattern(name, pattern); }))
                paths.append(QString::fromStdString(prefix + entry->d_name));
        }
    }
    paths.sort();
    return paths;
}

/// The system's own folder comes first, so that everyone on a machine gets the same glyphs.
QStringList FindCourierPrimeFiles() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders.prepend("/usr/share/fonts");
    folders.removeDuplicates();
    QStringList paths;
    for (const QString& folder : folders)
        paths += ListFiles(folder, {"Courier*Prime*.otf", "Courier*Prime*.ttf"}, Depth::WithSubfolders);
    return paths;
}

/// Debian's files all call themselves regular, so only their names tell the styles apart.
bool HoldsStyle(const QString& path, const QString& style) {
    const QString name = QFileInfo(path).completeBaseName().remove(' ').remove('-');
    return name == "CourierPrime" + style || (name == "CourierPrime" && style == "Regular");
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList::const_iterator FindStyle(const QStringList& paths, const ScreenplayStyle& style) {
    const QString compactName = QString(style.name).remove(' ');
    return std::ranges::find_if(paths, [&](const QString& path) { return HoldsStyle(path, compactName); });
}

QByteArray MakeScreenplayFace(const QString& path, const ScreenplayStyle& style) {
    // The files' own PostScript name has a space in it, and would leave the font nameless in a PDF.
    const PXFontLabel label{fontnames::kCourier, style.name, "CourierPrime-" + QString(style.name).remove(' '),
                            style.bold, style.italic};
    return RelabelFont(ReadFile(path), label);
}

} // namespace

PXPrivateFonts::~PXPrivateFonts() {
    if (!qGuiApp)
        return;
    for (const auto& [path, fontId] : mFontIds)
        QFontDatabase::removeApplicationFont(fontId);
}

bool PXPrivateFonts::Remember(const QString& path, int fontId) {
    if (fontId >= 0)
        mFontIds.emplace(path, fontId);
    return fontId >= 0;
}

int PXPrivateFonts::AddApplicationFonts(const QString& pattern) {
    int count = 0;
    const std::string name = pattern.toStdString();
    for (const QString& path : ListFiles(mFolder, {name}))
        count += Remember(path, QFontDatabase::addApplicationFont(path));
    return count;
}

int PXPrivateFonts::RemoveApplicationFonts(const QString& pattern) {
    int count = 0;
    const std::string name = pattern.toStdString();
    for (const QString& path : ListFiles(mFolder, {name})) {
        while (const auto added = mFontIds.extract(path))
            count += QFontDatabase::removeApplicationFont(added.mapped());
    }
    return count;
}

int PXPrivateFonts::AddScreenplayFonts() {
    const QStringList paths = FindCourierPrimeFiles();
    int count = 0;
    for (const ScreenplayStyle& style : kScreenplayStyles) {
        if (const auto path = FindStyle(paths, style); path != paths.end())
            count += Remember(*path, QFontDatabase::addApplicationFontFromData(MakeScreenplayFace(*path, style)));
    }
    return count;
}

QByteArray PXPrivateFonts::MakeScreenplayFont(bool bold, bool italic) {
    const QStringList paths = FindCourierPrimeFiles();
    for (const ScreenplayStyle& style : kScreenplayStyles) {
        if (style.bold != bold || style.italic != italic)
            continue;
        const auto path = FindStyle(paths, style);
        return path == paths.end() ? QByteArray() : MakeScreenplayFace(*path, style);
    }
    return {};
}

QString PXPrivateFonts::ResolveFamily(const QString& name) {
    for (const StandIn& standIn : kStandIns) {
        if (name == standIn.name && !QFontDatabase::families().contains(name))
            return standIn.family;
    }
    return name;
}

QStringList PXPrivateFonts::GetFamilies() {
    QStringList families = QFontDatabase::families();
    for (const StandIn& standIn : kStandIns)
        families.append(standIn.name);
    families.removeDuplicates();
    return families;
}
