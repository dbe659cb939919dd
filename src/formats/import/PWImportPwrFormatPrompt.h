#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>

/// Tells the writer that a document is in the older format, until asked to stop. The base shows nothing.
class PWImportPwrFormatPrompt {
public:
    virtual ~PWImportPwrFormatPrompt() = default;

    void ShowIfWanted(const std::string& path);

protected:
    virtual void Show() {}
    [[nodiscard]] virtual bool GetDontShowAgain() const { return true; }
    [[nodiscard]] std::string GetMessage() const;

private:
    std::string mDocumentName;
};

class PWImportFormatPromptFactory : public PWAbstractSingleton<PWImportFormatPromptFactory> {
public:
    virtual ~PWImportFormatPromptFactory() = default;

    /// The prompt for the kind of file that a file dialog's filter stands for.
    [[nodiscard]] virtual std::unique_ptr<PWImportPwrFormatPrompt> Create(const std::string& filter) const = 0;
};
