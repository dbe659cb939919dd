#pragma once

#include "platform/graphics/PWGraphicsFactory.h"
#include "platform/qt/fonts/PXPrivateFonts.h"

#include <QObject>
#include <optional>
#include <tuple>

class PXTypeface;

/// Graphics, fonts and screens through Qt. It needs a QGuiApplication, but no display. While it lives, the program's
/// own fonts are loaded. Screen coordinates are Qt's, which do not depend on the pixel density.
class PXGraphicsFactory : public PWGraphicsFactory {
public:
    PXGraphicsFactory();

    std::unique_ptr<PWGraphicsImp> NewGraphicsImp() override;
    std::shared_ptr<const PWBitmap> DecodeBitmap(std::span<const std::uint8_t> bytes) const override;
    std::vector<std::string> GetFontFamilies() const override;
    bool HasFontFamily(std::string_view family) const override;
    PWFontRequest GetInterfaceFont() const override;
    int GetScreenColorDepth() const override;
    double GetScreenDPI() const override;
    double GetScaledScreenDPI() const override;
    int GetMonitorCount() const override;
    PWRect GetMonitorRect(int index, bool workArea) const override;
    PWRect GetVirtualScreenRect() const override;

protected:
    std::shared_ptr<const PWFont> CreateFont(const PWFontRequest& request) override;

private:
    PXPrivateFonts mPrivateFonts;
    /// Every new text asks after its fonts, and asking Qt for all the families each time made saving slow. Forgotten
    /// whenever fonts come or go.
    struct Families {
        std::vector<std::string> listed;
        /// The same names, sorted, for answering HasFontFamily.
        std::vector<std::string> sorted;
    };
    const Families& GetFamilies() const;
    mutable std::optional<Families> mFamilies;
    QObject mFontWatch;
    /// By family, bold and italic. A typeface keeps the glyphs that it has looked up, so few are kept beyond those
    /// that the fonts kept use.
    static constexpr std::size_t kKeptTypefaces = 64;
    PWRecentCache<std::tuple<std::string, bool, bool>, std::shared_ptr<PXTypeface>> mTypefaces{kKeptTypefaces};
};
