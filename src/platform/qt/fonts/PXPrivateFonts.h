#pragma once

#include "core/PWNoncopyable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

/// The fonts that only this process sees, for as long as the object lives. Nothing is installed in the system.
class PXPrivateFonts : pw::noncopyable {
public:
    /// The folder holds the fonts that come with the program; it need not exist.
    explicit PXPrivateFonts(QString folder) : mFolder(std::move(folder)) {}
    ~PXPrivateFonts();

    /// Adds the folder's files that match a pattern such as "*.ttf", and answers how many were fonts.
    int AddApplicationFonts(const QString& pattern);
    /// Takes them away again, and answers how many there were.
    int RemoveApplicationFonts(const QString& pattern);
    /// Makes the screenplay family out of the system's Courier Prime, and answers how many of its four styles it found.
    int AddScreenplayFonts();
    /// The bytes of one style of the screenplay family, as AddScreenplayFonts adds it; empty where there is no file.
    [[nodiscard]] static QByteArray MakeScreenplayFont(bool bold, bool italic);

    /// The installed family that is used for a name, which may be one of the program's own.
    [[nodiscard]] static QString ResolveFamily(const QString& name);
    /// The installed families, and the names that ResolveFamily serves from them.
    [[nodiscard]] static QStringList GetFamilies();

private:
    bool Remember(const QString& path, int fontId);

    QString mFolder;
    std::multimap<QString, int> mFontIds; ///< By path.
};
