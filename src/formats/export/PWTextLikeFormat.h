#pragma once

#include "document/PWSaveAsFormat.h"
#include "tables/strings/PWStringResource.h"

#include <string_view>

/// An entry of the Export dialog that an export object writes. The file is replaced whole, or not at all.
class PWTextLikeFormat : public PWSaveAsFormatImp {
public:
    struct Definition {
        std::string_view type;
        std::string_view extension;
        PWStringResource description;
    };

    explicit PWTextLikeFormat(const Definition& definition) : mDefinition(definition) {}

    [[nodiscard]] std::string GetExtension() const override { return std::string(mDefinition.extension); }
    [[nodiscard]] std::string GetDescription() const override { return mDefinition.description.GetString(); }
    bool Save(PWDocument& document, const PWFileSpec& file, bool saveCopy) override;

private:
    Definition mDefinition;
};
