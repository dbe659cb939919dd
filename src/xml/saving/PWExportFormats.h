#pragma once

#include "core/PWAbstractSingleton.h"
#include "document/PWSaveAsFormat.h"

#include <functional>
#include <map>
#include <vector>

/// In the order in which the Export dialog lists them.
enum class ExportFormat { Template, RichText, PlainText, TextWithLayout, HTML, Scheduling, FileConverter, ScriptBasedEditing, PDF, TabDelimited };

/// The formats that documents can be exported in. Whoever can write one adds it at start-up.
class PWExportFormats : public PWAbstractSingleton<PWExportFormats> {
public:
    using Factory = std::function<std::shared_ptr<PWSaveAsFormatImp>(const PWDocument&)>;

    void Add(ExportFormat format, Factory factory) { mFactories.insert_or_assign(format, std::move(factory)); }
    template <typename Format>
    void Add(ExportFormat format) {
        Add(format, [](const PWDocument&) { return std::make_shared<Format>(); });
    }

    /// Those that need scenes and speeches are offered for scripts only.
    [[nodiscard]] std::vector<PWSaveAsFormat> GetFormatsFor(const PWDocument& document) const;

private:
    std::map<ExportFormat, Factory> mFactories;
};
