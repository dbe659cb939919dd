#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/PWFont.h"
#include "platform/graphics/PWRecentCache.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class PWBitmap;
class PWFontSpec;
class PWGraphicsImp;

/// What drawing needs from the platform: devices, fonts, pictures and the screens.
class PWGraphicsFactory : public PWAbstractSingleton<PWGraphicsFactory> {
public:
    PWGraphicsFactory(const PWGraphicsFactory&) = delete;
    PWGraphicsFactory& operator=(const PWGraphicsFactory&) = delete;
    virtual ~PWGraphicsFactory() = default;

    /// The installed factory. Throws std::logic_error when there is none.
    [[nodiscard]] static PWGraphicsFactory& Get();

    /// An implementation that has no device yet.
    [[nodiscard]] virtual std::unique_ptr<PWGraphicsImp> NewGraphicsImp() = 0;
    /// Null when the bytes are no picture. Any thread may call it.
    [[nodiscard]] virtual std::shared_ptr<const PWBitmap> DecodeBitmap(std::span<const std::uint8_t> bytes) const = 0;

    /// Never null: the nearest face stands in for one that is not installed. Equal requests share one font while it
    /// is among the kKeptFonts asked for last; one asked for again after that is made again, the same.
    [[nodiscard]] std::shared_ptr<const PWFont> GetFont(const PWFontRequest& request);
    /// As GetFont for a request, with the family named in UTF-16. A text asks this for each run that it measures or
    /// draws, so a font that has been asked for before is found without converting its name.
    [[nodiscard]] std::shared_ptr<const PWFont> GetFont(std::u16string_view family, double size, bool bold,
                                                        bool italic);
    /// The font of a character format, after font mapping, at a multiple of the format's size.
    [[nodiscard]] std::shared_ptr<const PWFont> GetFont(const PWFontSpec& spec, double scale = 1);
    /// The families that can be used, the program's own among them.
    [[nodiscard]] virtual std::vector<std::string> GetFontFamilies() const = 0;
    /// Whether GetFontFamilies lists the family. Every new text asks this of its fonts, so a factory that keeps its
    /// list answers without copying it.
    [[nodiscard]] virtual bool HasFontFamily(std::string_view family) const;
    /// The desktop's interface font, with its size in the screen's units.
    [[nodiscard]] virtual PWFontRequest GetInterfaceFont() const = 0;

    [[nodiscard]] virtual int GetScreenColorDepth() const = 0;
    [[nodiscard]] virtual double GetScreenDPI() const = 0;
    /// The screen DPI times the pixel density of the active window's monitor.
    [[nodiscard]] virtual double GetScaledScreenDPI() const = 0;
    [[nodiscard]] virtual int GetMonitorCount() const = 0;
    /// The zero rectangle when there is no such monitor.
    [[nodiscard]] virtual PWRect GetMonitorRect(int index, bool workArea) const = 0;
    /// The bounds of all monitors together.
    [[nodiscard]] virtual PWRect GetVirtualScreenRect() const = 0;

    /// A document may name any number of fonts, and each name kept costs memory.
    static constexpr std::size_t kKeptFonts = 256;

protected:
    PWGraphicsFactory() = default;
    [[nodiscard]] virtual std::shared_ptr<const PWFont> CreateFont(const PWFontRequest& request) = 0;

private:
    struct WideRequest {
        std::u16string family;
        double size;
        bool bold;
        bool italic;
    };
    /// Orders wide requests, and finds one by the parts of a request without making a string of its family.
    struct WideRequestOrder {
        using is_transparent = void;
        using Parts = std::tuple<std::u16string_view, double, bool, bool>;
        static Parts PartsOf(const WideRequest& request) {
            return {request.family, request.size, request.bold, request.italic};
        }
        static const Parts& PartsOf(const Parts& parts) { return parts; }
        bool operator()(const auto& left, const auto& right) const { return PartsOf(left) < PartsOf(right); }
    };

    PWRecentCache<PWFontRequest, std::shared_ptr<const PWFont>> mFonts{kKeptFonts};
    PWRecentCache<WideRequest, std::shared_ptr<const PWFont>, WideRequestOrder> mWideFonts{kKeptFonts};
    /// The wide request answered last; no font before the first.
    WideRequest mLastWideRequest{};
    std::shared_ptr<const PWFont> mLastWideFont;
};
