#pragma once

#include "core/styles/PWFontDesc.h"
#include "script/elements/ElementType.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class PWElement;
class PWSPText;
class PWTextBuilder;

/// A paragraph on its way from another format into a script.
struct ImportedParagraph {
    struct Run {
        std::string text;
        /// What the source says of its look. Whatever is plain there is left to the element.
        PWFontDesc format{};
    };

    /// One of the script's own.
    const PWElement* element = nullptr;
    std::vector<Run> runs{};
    std::string sceneNumber{};
    /// Its speech and the next one stand side by side.
    bool opensDualDialogue = false;
};

/// General, for a type that the script has no element of.
[[nodiscard]] const PWElement* FindElementForImport(const PWSPText& text, ElementType type);

/// Fills an empty script, in time proportional to the length.
void AppendImportedParagraphs(PWSPText& text, std::span<const ImportedParagraph> paragraphs);

/// Appends what is printable of the text, with a font that covers it wherever it is not Latin.
void AppendImportedRun(PWTextBuilder& builder, std::string_view text, const PWFontDesc& format = {});
