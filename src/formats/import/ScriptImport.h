#pragma once

#include <string>
#include <string_view>

class PWSPText;
namespace pw::rtf {
struct Document;
}

// Each fills an empty script, and is false when the user cancelled. Only an import with a name shows its progress.

/// The text is UTF-8.
[[nodiscard]] bool ImportPlainText(std::string_view source, PWSPText& text, const std::string& name = {});

/// Paragraph styles that are named after the script's elements are believed; otherwise the words decide.
[[nodiscard]] bool ImportRichText(const pw::rtf::Document& source, PWSPText& text, const std::string& name = {});
