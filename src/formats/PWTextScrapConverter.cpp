#include "formats/PWTextScrapConverter.h"

#include "formats/import/ScriptImport.h"
#include "formats/rtf/RTFTexts.h"
#include "script/PWScript.h"
#include "script/cast/PWCharacter.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/PWTemporaryStyledText.h"

namespace {

using Scrap = std::unique_ptr<PWEngineScrapText>;

Scrap CopyAll(PWStyledText& text) {
    return text.GetLength() > 0 ? text.CopyToScrap(PWDocumentRangeSpec()) : nullptr;
}

const PWScript* GetScriptOf(const PWStyledText& text) {
    const auto* scriptText = dynamic_cast<const PWSPText*>(&text);
    return scriptText ? scriptText->GetScript() : nullptr;
}

/// Imports into a hidden script that has the target's elements and knows its characters.
Scrap ImportFor(const PWScript& target, const std::function<bool(PWSPText&)>& import) {
    PWScript script;
    script.GetElementList() = target.GetElementList();
    for (PWElement& element : script.GetElementList())
        element.GetParagraphSpec().SetStyleSheetID({});
    script.ApplyElementDefinitions(true);
    script.GetCharacterList() = target.GetCharacterList();
    return import(*script.GetText()) ? CopyAll(*script.GetText()) : nullptr;
}

} // namespace

std::string PWTextScrapConverter::ScrapToRTF(const PWEngineScrapText& scrap) {
    if (!scrap.GetText())
        return {};
    const auto* piece = dynamic_cast<const PWSPScrapText*>(&scrap);
    return pw::rtf::Write(pw::rtf::FromText(*scrap.GetText(), piece ? &piece->GetElementList() : nullptr));
}

Scrap PWTextScrapConverter::RTFToScrap(std::string_view rtf, const PWStyledText& target) {
    pw::rtf::Document document = pw::rtf::Read(rtf);
    if (document.paragraphs.size() > 1 && document.paragraphs.back().runs.empty())
        document.paragraphs.pop_back();

    // A few words have no element of their own: they take that of the paragraph that they are pasted into.
    if (const PWScript* script = GetScriptOf(target); script && document.paragraphs.size() > 1)
        return ImportFor(*script, [&](PWSPText& text) { return ImportRichText(document, text); });
    const auto text = std::make_shared<PWTemporaryStyledText>();
    text->SetViewRect(target.GetPageAreaRect());
    text->SetParagraphSpec(target.GetParagraphDesc(PWRangeSpec(target.GetSelectionOffsets().start)), PWRangeSpec(0));
    pw::rtf::AppendToText(document, *text, false);
    return CopyAll(*text);
}

Scrap PWTextScrapConverter::TextToScrap(std::string_view source, const PWStyledText& target) {
    const PWScript* script = GetScriptOf(target);
    return script ? ImportFor(*script, [&](PWSPText& text) { return ImportPlainText(source, text); }) : nullptr;
}
