#pragma once

// Scripts that benchmarks make from plain text, as the writer would by importing it.

#include "document/PWSPDocument.h"
#include "formats/import/ScriptImport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace bench {

/// A new script holding the text as the plain-text import reads it.
inline std::shared_ptr<PWSPDocument> ScriptFromPlainText(const std::string& text) {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    benchmark::DoNotOptimize(ImportPlainText(text, *document->GetScriptText()));
    return document;
}

} // namespace bench
