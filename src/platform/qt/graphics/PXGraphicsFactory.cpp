#include "platform/qt/graphics/PXGraphicsFactory.h"

#include "core/PWCoreUtils.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/fonts/PXFont.h"
#include "platform/qt/fonts/PXTypeface.h"
#include "platform/qt/graphics/PXCImage.h"
#include "platform/qt/graphics/PXGraphicsImp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <functional>

PXGraphicsFactory::PXGraphicsFactory()
    : mPrivateFonts(ToQString(PWDirectoryFactory::GetInstance()->GetDataDirectory().GetFullPath() + "Fonts")) {
    mPrivateFonts.AddApplicationFonts("*.ttf");
    mPrivateFonts.AddApplicationFonts("*.otf");
    if (!QFontDatabase::families().contains(fontnames::kCourier))
        mPrivateFonts.AddScreenplayFonts();
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, &mFontWatch, [this] { mFamilies.reset(); });
}

std::unique_ptr<PWGraphicsImp> PXGraphicsFactory::NewGraphicsImp() {
    return std::make_unique<PXGraphicsImp>();
}

std::shared_ptr<const PWBitmap> PXGraphicsFactory::DecodeBitmap(std::span<const std::uint8_t> bytes) const {
    return PXCImage::Decode(bytes);
}

std::shared_ptr<const PWFont> PXGraphicsFactory::CreateFont(const PWFontRequest& request) {
    std::tuple<std::string, bool, bool> style{request.family, request.bold, request.italic};
    const std::shared_ptr<PXTypeface>* typeface = mTypefaces.Find(style);
    if (!typeface)
        typeface = &mTypefaces.Add(std::move(style),
                                   std::make_shared<PXTypeface>(request.family, request.bold, request.italic));
    return std::make_shared<PXFont>(request, *typeface);
}

const PXGraphicsFactory::Families& PXGraphicsFactory::GetFamilies() const {
    if (!mFamilies) {
        Families families;
        for (const QString& family : PXPrivateFonts::GetFamilies())
            families.listed.push_back(family.toStdString());
        families.sorted = families.listed;
        std::ranges::sort(families.sorted);
        mFamilies = std::move(families);
    }
    return *mFamilies;
}

std::vector<std::string> PXGraphicsFactory::GetFontFamilies() const {
    return GetFamilies().listed;
}

bool PXGraphicsFactory::HasFontFamily(std::string_view family) const {
    const std::vector<std::string>& sorted = GetFamilies().sorted;
    return std::binary_search(sorted.begin(), sorted.end(), family, std::less<>());
}

PWFontRequest PXGraphicsFactory::GetInterfaceFont() const {
    const QFontInfo font(QGuiApplication::font());
    return {font.family().toStdString(), static_cast<double>(font.pixelSize())};
}

int PXGraphicsFactory::GetScreenColorDepth() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

double PXGraphicsFactory::GetScreenDPI() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : PWScreenResolution::kDefaultDPI;
}

double PXGraphicsFactory::GetScaledScreenDPI() const {
    const QWindow* window = QGuiApplication::focusWindow();
    return GetScreenDPI() * (window ? window->devicePixelRatio() : 1);
}

int PXGraphicsFactory::GetMonitorCount() const {
    return static_cast<int>(QGuiApplication::screens().size());
}

PWRect PXGraphicsFactory::GetMonitorRect(int index, bool workArea) const {
    const QScreen* screen = QGuiApplication::screens().value(index);
    return screen ? ToPWRect(workArea ? screen->availableGeometry() : screen->geometry()) : PWRect();
}

PWRect PXGraphicsFactory::GetVirtualScreenRect() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ToPWRect(screen->virtualGeometry()) : PWRect();
}
