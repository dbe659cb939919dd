#pragma once

#include <memory>
#include <string>
#include <utility>

class PWDocument;
class PWFileSpec;

/// A format in which documents can be saved or exported.
class PWSaveAsFormatImp {
public:
    virtual ~PWSaveAsFormatImp() = default;

    /// Without the dot.
    [[nodiscard]] virtual std::string GetExtension() const = 0;
    /// What the save dialog calls the format.
    [[nodiscard]] virtual std::string GetDescription() const = 0;
    /// False when the user cancelled; a failure throws. Saving a copy leaves the document with its own file.
    virtual bool Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) = 0;
};

/// Stands in where there is no format.
class PWNullSaveAsFormat : public PWSaveAsFormatImp {
public:
    std::string GetExtension() const override { return {}; }
    std::string GetDescription() const override { return {}; }
    bool Save(PWDocument&, const PWFileSpec&, bool) override { return false; }
};

/// Shares a format; by default the null one.
class PWSaveAsFormat {
public:
    PWSaveAsFormat() : mImp(std::make_shared<PWNullSaveAsFormat>()) {}
    explicit PWSaveAsFormat(std::shared_ptr<PWSaveAsFormatImp> imp) : mImp(std::move(imp)) {}

    [[nodiscard]] PWSaveAsFormatImp* GetImp() const { return mImp.get(); }
    [[nodiscard]] std::string GetExtension() const { return mImp->GetExtension(); }
    [[nodiscard]] std::string GetDescription() const { return mImp->GetDescription(); }

    /// True when the file has been written. A format is enabled when it has an extension: a description that is
    /// missing from the string resources must not cost a writer a save.
    [[nodiscard]] bool SaveIfEnabled(PWDocument& document, const PWFileSpec& file, bool saveCopy) const {
        return !GetExtension().empty() && mImp->Save(document, file, saveCopy);
    }

private:
    std::shared_ptr<PWSaveAsFormatImp> mImp;
};
