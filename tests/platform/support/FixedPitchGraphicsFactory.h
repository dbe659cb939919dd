#pragma once

#include "platform/graphics/PWGraphicsFactory.h"

/// Graphics without a toolkit. Every face measures like the screenplay face (7.2 by 12 at twelve points), and
/// off-screen graphics record. Of a picture it reads only the size in a PNG header.
class FixedPitchGraphicsFactory : public PWGraphicsFactory {
public:
    std::vector<PWRect> monitors = {PWRect::FromSize(0, 0, 1920, 1080)};

    /// Bytes that DecodeBitmap takes for a picture of that size.
    [[nodiscard]] static std::vector<std::uint8_t> MakePicture(int width, int height);

    std::unique_ptr<PWGraphicsImp> NewGraphicsImp() override;
    std::shared_ptr<const PWBitmap> DecodeBitmap(std::span<const std::uint8_t> bytes) const override;
    std::vector<std::string> GetFontFamilies() const override;
    bool HasFontFamily(std::string_view family) const override;
    PWFontRequest GetInterfaceFont() const override { return {"Arial"}; }
    int GetScreenColorDepth() const override { return 32; }
    double GetScreenDPI() const override { return 96; }
    double GetScaledScreenDPI() const override { return GetScreenDPI(); }
    int GetMonitorCount() const override { return static_cast<int>(monitors.size()); }
    PWRect GetMonitorRect(int index, bool) const override { return monitors.at(index); }
    PWRect GetVirtualScreenRect() const override { return monitors.front(); }

protected:
    std::shared_ptr<const PWFont> CreateFont(const PWFontRequest& request) override;
};
