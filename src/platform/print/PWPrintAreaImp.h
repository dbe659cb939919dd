#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <optional>

class PWPrintContextImp;

/// A sheet of paper in a device, in points.
struct PWDevicePaper {
    PWRect sheet;     ///< At the origin.
    PWRect printable; ///< The part of the sheet that the device can print on.
};

/// What the platform knows about paper. The base knows of no printer and no device.
class PWPrintAreaImp {
public:
    virtual ~PWPrintAreaImp() = default;

    [[nodiscard]] virtual std::optional<PWDevicePaper> GetDefaultPrinterPaper() const { return std::nullopt; }
    /// Nothing for a context without a device.
    [[nodiscard]] virtual std::optional<PWDevicePaper> GetDevicePaper(const PWPrintContextImp&) const {
        return std::nullopt;
    }
    /// A preview shows the document's paper, whatever its printer holds.
    [[nodiscard]] virtual bool IsPreview(const PWPrintContextImp&) const { return false; }
};
