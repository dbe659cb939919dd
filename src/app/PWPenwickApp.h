#pragma once

#include "platform/PWApp.h"

#include <memory>

/// The application without its windows: all that reading, laying out and printing a document needs.
class PWPenwickApp : public PWApp {
public:
    /// Installs the file formats and the commands of documents, and starts the core.
    void Start() override;

    [[nodiscard]] std::string GetDefaultFontName() const override;
    [[nodiscard]] std::string GetVersionString() const override { return PENWICK_VERSION; }
    [[nodiscard]] std::string GetProductNameAndVersion() const override { return "Penwick 13"; }
    /// Without windows there is nowhere to show it.
    void OpenDocument(const PWFileSpec& /*spec*/) override {}

protected:
    [[nodiscard]] std::shared_ptr<PWAutoSaveMgr> CreateAutoSaveMgr() override { return nullptr; }
};
