#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>

class PWEngineDocument;

/// Edits the text printed across every page of a document. It serves one command, and applies at most once.
class PWWatermarkDialog {
public:
    /// The longest watermark the dialog lets the writer type.
    static constexpr int kLongestWatermark = 57;

    explicit PWWatermarkDialog(PWEngineDocument& document) : mDocument(&document) {}
    virtual ~PWWatermarkDialog() = default;

    /// Shows the dialog and waits for it.
    virtual void Run() = 0;

    /// The document's watermark as it stands; empty once applied.
    [[nodiscard]] std::string GetWatermarkText() const;
    /// Gives the document this watermark, telling its watchers, and marks it modified. A second apply does nothing.
    void Apply(const std::string& text);

private:
    PWEngineDocument* mDocument;
};

/// Makes the watermark dialogs. The window's own is made when none is set.
class PWWatermarkDialogFactory : public PWAbstractSingleton<PWWatermarkDialogFactory> {
public:
    virtual ~PWWatermarkDialogFactory() = default;

    [[nodiscard]] static std::unique_ptr<PWWatermarkDialogFactory> CreateDefaultInstance();
    [[nodiscard]] virtual std::unique_ptr<PWWatermarkDialog> CreateWatermarkDialog(PWEngineDocument& document) = 0;
};
