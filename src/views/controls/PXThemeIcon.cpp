#include "views/controls/PXThemeIcon.h"

#include "core/PWImmortal.h"

#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QSettings>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

/// A folder of a theme, as its index describes it.
struct ThemeFolder {
    enum class Kind { Fixed, Scalable, Threshold };

    QString path;
    Kind kind = Kind::Threshold;
    int size = 0;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    int scale = 1;

    /// Whether the folder is drawn for `wanted` pixels at a ratio of 1.
    [[nodiscard]] bool Fits(int wanted) const {
        if (scale != 1)
            return false;
        switch (kind) {
        case Kind::Fixed:
            return size == wanted;
        case Kind::Scalable:
            return minSize <= wanted && wanted <= maxSize;
        case Kind::Threshold:
            return size - threshold <= wanted && wanted <= size + threshold;
        }
        return false;
    }

    /// How far, in device pixels, the folder's drawings are from `wanted` pixels at a ratio of 1.
    [[nodiscard]] int DistanceTo(int wanted) const {
        const int low = (kind == Kind::Threshold ? size - threshold : minSize) * scale;
        const int high = (kind == Kind::Threshold ? size + threshold : maxSize) * scale;
        if (kind == Kind::Fixed)
            return std::abs(size * scale - wanted);
        return wanted < low ? low - wanted : wanted > high ? wanted - high : 0;
    }
};

struct Theme {
    /// Each base folder that holds the theme.
    QStringList roots;
    std::vector<ThemeFolder> folders;
    QStringList parents;
};

Theme ReadTheme(const QString& name) {
    Theme theme;
    for (const QString& base : QIcon::themeSearchPaths()) {
        const QString root = base + '/' + name;
        const QString index = root + "/index.theme";
        if (!QFileInfo::exists(index))
            continue;
        theme.roots.push_back(root);
        if (!theme.folders.empty())
            continue;
        const QSettings reader(index, QSettings::IniFormat);
        theme.parents = reader.value("Icon Theme/Inherits").toStringList();
        QStringList paths = reader.value("Icon Theme/Directories").toStringList();
        paths += reader.value("Icon Theme/ScaledDirectories").toStringList();
        for (const QString& path : paths) {
            const QString group = path + '/';
            ThemeFolder folder;
            folder.path = path;
            folder.size = reader.value(group + "Size").toInt();
            if (folder.size <= 0)
                continue;
            const QString type = reader.value(group + "Type", "Threshold").toString();
            folder.kind = type == "Fixed"      ? ThemeFolder::Kind::Fixed
                          : type == "Scalable" ? ThemeFolder::Kind::Scalable
                                               : ThemeFolder::Kind::Threshold;
            folder.minSize = reader.value(group + "MinSize", folder.size).toInt();
            folder.maxSize = reader.value(group + "MaxSize", folder.size).toInt();
            folder.threshold = reader.value(group + "Threshold", 2).toInt();
            folder.scale = std::max(1, reader.value(group + "Scale", 1).toInt());
            theme.folders.push_back(folder);
        }
    }
    return theme;
}

/// Themes are read once each; the icon theme of a running program changes only between those it has read.
const Theme& GetTheme(const QString& name) {
    auto& themes = pw::Immortal<QHash<QString, Theme>>();
    const auto known = themes.constFind(name);
    return known != themes.constEnd() ? *known : *themes.insert(name, ReadTheme(name));
}

QString FindInTheme(const QString& name, int size, const Theme& theme) {
    const auto fileIn = [&](const ThemeFolder& folder) {
        for (const QString& root : theme.roots) {
            for (const char* extension : {".svg", ".png"}) {
                const QString file = root + '/' + folder.path + '/' + name + extension;
                if (QFileInfo::exists(file))
                    return file;
            }
        }
        return QString();
    };
    for (const ThemeFolder& folder : theme.folders) {
        if (folder.Fits(size)) {
            if (QString file = fileIn(folder); !file.isEmpty())
                return file;
        }
    }
    QString closest;
    int least = std::numeric_limits<int>::max();
    for (const ThemeFolder& folder : theme.folders) {
        const int distance = folder.DistanceTo(size);
        if (distance >= least)
            continue;
        if (QString file = fileIn(folder); !file.isEmpty()) {
            closest = std::move(file);
            least = distance;
        }
    }
    return closest;
}

QString FindInThemes(const QString& name, int size, const QString& themeName, QStringList& seen) {
    if (themeName.isEmpty() || seen.contains(themeName))
        return {};
    seen.push_back(themeName);
    const Theme& theme = GetTheme(themeName);
    if (QString file = FindInTheme(name, size, theme); !file.isEmpty())
        return file;
    for (const QString& parent : theme.parents) {
        if (QString file = FindInThemes(name, size, parent, seen); !file.isEmpty())
            return file;
    }
    return {};
}

/// How much of its ink a disabled icon keeps.
constexpr qreal kDisabledOpacity = 0.4;

/// The picture with its ink made faint. The toolkit's own disabled icon is paled towards white, which on a dark ground
/// leaves a light icon as it was.
QPixmap Faded(const QPixmap& picture) {
    QPixmap faded(picture.size());
    faded.setDevicePixelRatio(picture.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(0, 0, picture);
    return faded;
}

/// Draws a ratio above 1 from the drawing that the theme gives at 1; asks the theme itself for everything else. A
/// disabled icon is the normal one made faint, by day and by night alike.
class SameDrawingEngine final : public QIconEngine {
public:
    explicit SameDrawingEngine(const QString& name) : mName(name), mTheme(QIcon::fromTheme(name)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    /// `size` is in device pixels, `scale` times the size in the layout.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        if (mode == QIcon::Disabled)
            return Faded(scaledPixmap(size, QIcon::Normal, state, scale));
        if (scale > 1) {
            const QSize layoutSize(std::lround(size.width() / scale), std::lround(size.height() / scale));
            if (const QIcon& drawing = GetDrawing(layoutSize.height()); !drawing.isNull())
                return drawing.pixmap(layoutSize, scale, mode, state);
        }
        return mTheme.pixmap(size / scale, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return mTheme.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return mTheme.availableSizes(mode, state);
    }
    QString iconName() override { return mName; }
    bool isNull() override { return mTheme.isNull(); }
    QString key() const override { return QStringLiteral("PXThemeIcon"); }
    QIconEngine* clone() const override { return new SameDrawingEngine(mName); }

private:
    /// The theme's drawing for the size, while it is one that scales; a null icon otherwise.
    const QIcon& GetDrawing(int size) {
        if (mThemeName != QIcon::themeName()) {
            mThemeName = QIcon::themeName();
            mDrawings.clear();
        }
        const auto known = mDrawings.constFind(size);
        if (known != mDrawings.constEnd())
            return *known;
        const QString file = PXThemeIcon::FindFile(mName, size);
        return *mDrawings.insert(size, file.endsWith(".svg") ? QIcon(file) : QIcon());
    }

    QString mName;
    QIcon mTheme;
    QString mThemeName;
    QHash<int, QIcon> mDrawings;
};

} // namespace

namespace PXThemeIcon {

QIcon FromTheme(const QString& name) {
    return QIcon(new SameDrawingEngine(name));
}

QString FindFile(const QString& name, int size) {
    QStringList seen;
    for (const QString& theme : {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")}) {
        if (QString file = FindInThemes(name, size, theme, seen); !file.isEmpty())
            return file;
    }
    return {};
}

} // namespace PXThemeIcon
