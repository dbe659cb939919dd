#include "formats/import/ImportedParagraph.h"

#include "core/fonts/PWCharsetDetector.h"
#include "core/strings/Ascii.h"
#include "formats/import/TextDecoding.h"
#include "script/PWScript.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "text/styled/PWTextBuilder.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace {

constexpr std::array<bool, 0x100> kIsPlainAscii = [] {
    std::array<bool, 0x100> table{};
    for (int byte = 0; byte < 0x80; ++byte)
        table[byte] = (byte >= ' ' && byte < 0x7F) || ascii::IsSpace(byte);
    return table;
}();

/// Black on white is no choice of the writer's, and would not follow the night theme.
PWFontDesc ToScriptFormat(PWFontDesc format) {
    format.SetValidStyles(format.GetValidStyles() & format.GetStyle());
    format.SetTextColorValid(format.IsTextColorValid() && format.GetTextColor() != PWColor::kBlack);
    format.SetBackColorValid(format.IsBackColorValid() && format.GetBackColor() != PWColor::kWhite);
    if (format.IsFontValid())
        format.ReplaceStandardFontName();
    return format;
}

std::vector<int> AppendTexts(PWSPText& text, std::span<const ImportedParagraph> paragraphs) {
    std::vector<int> starts;
    PWTextBuilder builder(text);
    for (const ImportedParagraph& paragraph : paragraphs) {
        const PWStyleSheetID sheet = paragraph.element ? paragraph.element->GetStyleSheetID() : PWStyleSheetID();
        starts.push_back(builder.BeginParagraph(PWParagraphDesc::StyleSheetID(sheet)));
        for (const ImportedParagraph::Run& run : paragraph.runs)
            AppendImportedRun(builder, run.text, ToScriptFormat(run.format));
    }
    return starts;
}

} // namespace

const PWElement* FindElementForImport(const PWSPText& text, ElementType type) {
    const PWElement* element = text.GetElementList()->FindElementByType(type);
    return element ? element : text.GetElementList()->GetGeneralElement();
}

void AppendImportedParagraphs(PWSPText& text, std::span<const ImportedParagraph> paragraphs) {
    const std::vector<int> starts = AppendTexts(text, paragraphs);
    text.GetScript()->InvalidateSceneList();
    const auto indexes = std::views::iota(std::size_t{0}, paragraphs.size());
    for (const std::size_t index : indexes) {
        if (const std::string& number = paragraphs[index].sceneNumber; !number.empty())
            text.GetSceneNumberMgr().SetParData(ParDataKind::SceneNumber, number, PWTextPosition(starts[index]));
    }
    // Folding moves all that follows.
    for (const std::size_t index : indexes | std::views::reverse) {
        if (paragraphs[index].opensDualDialogue)
            text.InsertDualDialogue(PWRangeSpec(starts[index]), true, false);
    }
    text.SetSelection(PWRangeSpec(0), false);
}

void AppendImportedRun(PWTextBuilder& builder, std::string_view text, const PWFontDesc& format) {
    // Printable ASCII is all Latin, which takes the format's own font, and has nothing to leave out. Every byte of an
    // import is looked up, without a branch for each.
    bool isPlainAscii = true;
    for (const char byte : text)
        isPlainAscii &= kIsPlainAscii[static_cast<unsigned char>(byte)];
    if (isPlainAscii) {
        builder.AppendText(text, format);
        return;
    }
    const PWCharsetDetector detector(WithoutUnprintables(text), PWScripts::AllButLatin);
    detector.GetAttributedString().VisitRuns([&](const std::string& piece, const PWFontDesc* detected) {
        PWFontDesc covered = format;
        if (detected && detected->IsFontValid())
            covered.SetName(detected->GetName());
        builder.AppendText(piece, covered);
        return PWVisitorStatus::Continue;
    });
}
