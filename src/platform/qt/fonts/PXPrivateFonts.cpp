#include "platform/qt/fonts/PXPrivateFonts.h"

#include "core/fonts/FontNames.h"
#include "platform/qt/fonts/PXFontRelabeller.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>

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

QStringList ListFiles(const QString& folder, const QStringList& patterns, QDirIterator::IteratorFlags flags = {}) {
    QStringList paths;
    for (QDirIterator files(folder, patterns, QDir::Files, flags); files.hasNext();)
        paths.append(files.next());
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
        paths += ListFiles(folder, {"Courier*Prime*.otf", "Courier*Prime*.ttf"}, QDirIterator::Subdirectories);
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
    for (const QString& path : ListFiles(mFolder, {pattern}))
        count += Remember(path, QFontDatabase::addApplicationFont(path));
    return count;
}

int PXPrivateFonts::RemoveApplicationFonts(const QString& pattern) {
    int count = 0;
    for (const QString& path : ListFiles(mFolder, {pattern})) {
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
