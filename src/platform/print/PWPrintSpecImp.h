#pragma once

#include "platform/print/PWPrintContextImp.h"

#include <memory>
#include <string>
#include <utility>

/// Where and how a job is printed. It is shared between the document, the print dialog and the job.
class PWPrintSpecImp {
public:
    virtual ~PWPrintSpecImp() = default;

    [[nodiscard]] virtual std::unique_ptr<PWPrintContextImp> CreatePrintContext() = 0;
    /// The printer's name; empty until one is set.
    [[nodiscard]] std::string GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// Tells the specification that its settings have been changed from outside.
    virtual void MarkChanged() {}
    /// In inches.
    virtual void SetPaperSize(double /*width*/, double /*height*/) {}

    /// The pages as the user typed them into the print dialog; empty for all pages.
    [[nodiscard]] const std::string& GetPageRange() const { return mPageRange; }
    void SetPageRange(std::string range) { mPageRange = std::move(range); }

private:
    std::string mName;
    std::string mPageRange;
};

/// The specification of a document that has no printer behind it.
class PWNullPrintSpecImp : public PWPrintSpecImp {
public:
    std::unique_ptr<PWPrintContextImp> CreatePrintContext() override {
        return std::make_unique<PWNullPrintContextImp>();
    }
};
