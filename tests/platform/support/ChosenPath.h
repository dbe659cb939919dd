#pragma once

#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/print/PWPrintDialog.h"

#include <memory>
#include <string>
#include <vector>

/// Answers the open and save dialogs with a path that the test chose, or with Cancel for an empty one, and notes the
/// titles of the open dialogs and the name that a save dialog offered. Every other dialog is cancelled.
class ChosenPath : public PWCommonDialogFactory {
public:
    explicit ChosenPath(std::string path) : mPath(std::move(path)) {}

    std::unique_ptr<PWPrintDialog> CreatePrintDialog(PWDocument*) override { return nullptr; }
    bool ChooseFont(PWFontDesc&, bool) override { return false; }
    std::string offeredName;
    std::vector<std::string> titles;

protected:
    std::unique_ptr<PWChooseDialog> NewChooseDialog(const std::string& title, const std::string&,
                                                    const std::string&) override {
        titles.push_back(title);
        return std::make_unique<Answer>(mPath);
    }
    std::unique_ptr<PWGenericSaveAsDialog> NewSaveAsDialog(const std::string&, const std::string& fileName,
                                                           const std::string&, const std::string&) override {
        offeredName = fileName;
        return std::make_unique<Answer>(mPath);
    }

private:
    class Answer : public PWGenericSaveAsDialog {
    public:
        explicit Answer(std::string path) : mPath(std::move(path)) {}
        bool DoModal() override { return !mPath.empty(); }
        PWFileSpec GetFileSpec() const override { return PWFileSpec(mPath); }
        std::size_t GetSelectedType() const override { return 0; }

    private:
        std::string mPath;
    };

    std::string mPath;
};
