#pragma once

#include "platform/graphics/PWGraphics.h"

#include <string>

/// One job on one output device. Coordinates are points from the paper's corner.
class PWPrintContextImp {
public:
    virtual ~PWPrintContextImp() = default;

    /// Each of the four is false when the device failed.
    virtual bool StartDocument(const std::string& name) = 0;
    virtual bool EndDocument() = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;

    /// Draws on the page that has been started.
    [[nodiscard]] virtual PWGraphics CreateGraphics() = 0;
    [[nodiscard]] virtual PWRect GetPageRect() const = 0;
    [[nodiscard]] virtual PWRect GetPrintableRect() const = 0;
    /// The corner of the area that the device can print on.
    [[nodiscard]] virtual PWPoint GetPrintOrigin() const = 0;
    virtual void SetPaperRect(const PWRect& paper) = 0;
    [[nodiscard]] virtual bool IsPrintToPDF() const = 0;
};

/// The context of a document that has no printer behind it: no job starts and nothing is drawn.
class PWNullPrintContextImp : public PWPrintContextImp {
public:
    bool StartDocument(const std::string&) override { return false; }
    bool EndDocument() override { return false; }
    bool StartPage() override { return false; }
    bool EndPage() override { return false; }
    PWGraphics CreateGraphics() override { return {}; }
    PWRect GetPageRect() const override { return {}; }
    PWRect GetPrintableRect() const override { return {}; }
    PWPoint GetPrintOrigin() const override { return {}; }
    void SetPaperRect(const PWRect&) override {}
    bool IsPrintToPDF() const override { return false; }
};
