#pragma once

#include "core/PWNoncopyable.h"

#include <memory>

class PWEngineDocument;
class PWPrintContextImp;
class PWPrintDialog;
class PWPrintSpecImp;

/// One print job of a document, from the questions before it to its last page.
class PWPrintMgr : pw::noncopyable {
public:
    virtual ~PWPrintMgr() = default;

    /// Asks, and then prints. The user is told of a failure.
    void Run();

protected:
    explicit PWPrintMgr(PWEngineDocument& document);
    /// A job of no document, whose paper is the specification's.
    explicit PWPrintMgr(std::shared_ptr<PWPrintSpecImp> spec);

    /// False when the user cancels.
    virtual bool Prepare(PWPrintDialog& dialog) = 0;
    /// False when no page is chosen. A failure throws.
    virtual bool Print(PWPrintContextImp& context) = 0;

    /// Only for a job of a document.
    [[nodiscard]] PWEngineDocument& GetDocument() const { return *mDocument; }
    [[nodiscard]] const std::shared_ptr<PWPrintSpecImp>& GetPrintSpec() const { return mSpec; }

private:
    void PrintAndReport();

    PWEngineDocument* mDocument = nullptr;
    std::shared_ptr<PWPrintSpecImp> mSpec;
};

/// Prints a document that is no script.
class PWTextDocumentPrinter : public PWPrintMgr {
public:
    explicit PWTextDocumentPrinter(PWEngineDocument& document) : PWPrintMgr(document) {}

protected:
    bool Prepare(PWPrintDialog& dialog) override;
    bool Print(PWPrintContextImp& context) override;
};
