#pragma once

#include "document/PWSaveAsFormat.h"

/// The program's own format. Unless a copy is saved, the file becomes the document's and gives it its title.
class PWXMLFormat : public PWSaveAsFormatImp {
public:
    [[nodiscard]] std::string GetExtension() const override { return "pwx"; }
    [[nodiscard]] std::string GetDescription() const override;
    bool Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) override;
};

/// The same, marked as something to start new documents from.
class PWPenwickTemplateFormat : public PWXMLFormat {
public:
    [[nodiscard]] std::string GetExtension() const override { return "pwxt"; }
    [[nodiscard]] std::string GetDescription() const override;
    bool Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) override;
};
