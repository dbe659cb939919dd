#pragma once

#include "document/platform/PWPlatformDocument.h"
#include "platform/print/PWPrintSpecImp.h"

/// The platform document of one that has no window, such as a file opened for conversion or comparison.
class PWNullPlatformDocument : public PWPlatformDocument {
public:
    explicit PWNullPlatformDocument(std::shared_ptr<PWDocument> document = nullptr)
        : PWPlatformDocument(std::move(document)) {}

    void UpdateAllViews() override {}
    void SetModified(bool) override {}
    bool IsModified() const override { return false; }
    void SetTitle(const std::string&) override {}
    void ShowStatusText(const std::string&) override {}
    void RestoreStatusText() override {}

    std::string GetPathName() const override { return {}; }
    PWFileSpec GetFileSpec() const override { return {}; }
    bool HasExistingFile() const override { return false; }
    void AttachFile(const PWFileSpec&) override {}
    bool Save() override { return true; }
    void SaveToFile(const PWFileSpec&) override {}
    bool SaveInteractive() override { return true; }
    void Close() override {}

    std::shared_ptr<PWWindow> GetWindow() const override { return mWindow; }
    PWWindowState GetWindowState() const override { return {}; }
    void SetWindowState(const PWWindowState&) override {}
    std::shared_ptr<PWPrintSpecImp> GetPrintSpec() override { return std::make_shared<PWNullPrintSpecImp>(); }

private:
    std::shared_ptr<PWWindow> mWindow = std::make_shared<PWNullWindow>();
};
