#include "formats/import/FileImport.h"

#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "document/PWEngineDocument.h"
#include "document/PWSPDocument.h"
#include "formats/FileConverterLayout.h"
#include "formats/import/PWFileConverterImportObject.h"
#include "formats/import/PWTextCleaner.h"
#include "formats/import/PWTextImportObject.h"
#include "formats/import/ScriptImport.h"
#include "formats/import/TextDecoding.h"
#include "formats/import/pdf/PWPDFDocument.h"
#include "formats/import/pdf/PWPDFImportUtils.h"
#include "formats/rtf/RTFTexts.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStream.h"
#include "script/PWScript.h"
#include "script/elements/PWElement.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "tables/keys/FileStrings.h"
#include "text/PWTextUpdateBlocker.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr char kNotTextMessage[] =
    "The file does not hold text. It may be damaged, or of another kind than its name says.";

template <typename ImportObject, typename Text>
bool RunImport(std::string_view bytes, Text& text, const std::string& name) {
    PWMemObject memory(bytes);
    PWIStream stream(memory);
    return ImportObject(text, stream, name).Run(true);
}

std::string DecodeTextFile(std::string_view bytes) {
    std::string text = DecodeText(bytes);
    if (LooksBinary(text))
        throw PWFileException(kNotTextMessage);
    return text;
}

bool ImportRichText(const pw::rtf::Document& source, PWMultiPageText& text, const std::string& name) {
    if (auto* script = dynamic_cast<PWSPText*>(&text))
        return ImportRichText(source, *script, name);
    pw::rtf::AppendToText(source, text, true);
    return true;
}

bool Import(const PWImportSource& source, PWMultiPageText& text, const std::string& name) {
    if (source.richText)
        return ImportRichText(*source.richText, text, name);
    auto* script = dynamic_cast<PWSPText*>(&text);
    // A binary file-converter file is decoded by its own reader; a text document reads it as any other file.
    if (!source.text) {
        if (script)
            return RunImport<PWFileConverterImportObject>(source.bytes, *script, name);
        return RunImport<PWTextCleaner>(DecodeTextFile(source.bytes), text, name);
    }
    if (!script)
        return RunImport<PWTextCleaner>(*source.text, text, name);
    if (source.type != PWFileType::FileConverter)
        return ImportPlainText(*source.text, *script, name);
    return RunImport<PWFileConverterImportObject>(*source.text, *script, name);
}

/// A tenth of an inch: a column of the page's text, in Courier.
constexpr double kColumnWidth = 7.2;

/// The script's parentheticals start where the page starts them, with their "(" hanging before the speech's other
/// lines or not. Only a page whose cues and speeches stand as far apart as the script's, at a tenth of an inch to
/// a column, says where that is.
void FitParentheticalsToPage(PWScript& script, const ImportHabits& habits) {
    PWElementList& elements = script.GetElementList();
    const PWElement* cue = elements.GetCharacterElement();
    const PWElement* speech = elements.GetDialogueElement();
    const PWElement* found = elements.GetParentheticalElement();
    const std::optional<int> cueColumn = habits.UsualIndentForElement(ElementType::Character);
    const std::optional<int> speechColumn = habits.UsualIndentForElement(ElementType::Dialogue);
    const std::optional<int> parentheticalColumn = habits.UsualIndentForElement(ElementType::Parenthetical);
    if (!cue || !speech || !found || !cueColumn || !speechColumn || !parentheticalColumn)
        return;
    const int speechLeft = speech->GetParagraphSpec().GetLeftIndent();
    const auto pointsFromSpeech = [&](int column) {
        return static_cast<int>(std::lround((column - *speechColumn) * kColumnWidth));
    };
    if (std::abs(pointsFromSpeech(*cueColumn) - (cue->GetParagraphSpec().GetLeftIndent() - speechLeft)) > 1)
        return;
    PWElement& parenthetical = *elements.FindElementByName(found->GetName());
    PWParagraphSpec& format = parenthetical.GetParagraphSpec();
    const int firstIndent = speechLeft + pointsFromSpeech(*parentheticalColumn) - format.GetLeftIndent();
    if (firstIndent == format.GetFirstIndent())
        return;
    format.SetFirstIndent(firstIndent);
    script.ApplyElementFormat(&parenthetical, false);
}

/// The PDF's text laid out as on its pages, read as such, and then its running header and footer and its title page.
bool ImportPDF(const PWFile& file, PWSPDocument& document) {
    std::string header, footer;
    std::vector<PWTitlePageEntry> entries;
    PWPDFExtraction extraction{.name = file.GetFullPath()};
    std::string text;
    try {
        text = PWPDFImportUtils::ExtractTextFromFile(file, header, footer, entries, extraction);
    } catch (const PWPDFCancelledException&) {
        return false;
    }
    PWSPText& script = *document.GetScriptText();
    {
        const PWTextUpdateBlocker blocker(script);
        script.RemoveRange(PWDocumentRangeSpec());
        PWMemObject memory(text);
        PWIStream stream(memory);
        PWTextImportObject import(script, stream, file.GetFullPath(), ImportMode::Layout);
        if (!import.Run(true))
            return false;
        FitParentheticalsToPage(*document.GetScript(), import.GetHabits());
    }
    if (!header.empty())
        PWPDFImportUtils::SetScriptHeader(document, header);
    if (!footer.empty())
        PWPDFImportUtils::SetScriptFooter(document, footer);
    if (!entries.empty())
        PWPDFImportUtils::SetScriptTitlePage(document, std::move(entries));
    PWPDFImportUtils::TellWhatWasLeftOut(extraction);
    return true;
}

} // namespace

bool IsImportable(PWFileType type) {
    return IsImportableAsText(type) || type == PWFileType::FileConverter || type == PWFileType::PDF;
}

bool IsImportableAsText(PWFileType type) {
    return type == PWFileType::Text || type == PWFileType::RTF;
}

PWImportSource ReadImportSource(const PWFile& file) {
    PWImportSource source{.file = file.GetFileSpec(), .type = file.GetFileType()};
    if (source.type == PWFileType::PDF)
        return source;
    source.bytes = PWFileStream::ReadAll(source.file);
    if (source.type == PWFileType::RTF) {
        if (!pw::rtf::IsRTF(source.bytes))
            throw PWFileException(strings::kNotAnRtfFile.GetString());
        source.richText = pw::rtf::Read(source.bytes);
    } else if (source.type != PWFileType::FileConverter || !source.bytes.starts_with(fileconverter::kSignature)) {
        source.text = DecodeTextFile(source.bytes);
    }
    return source;
}

bool ImportSource(const PWImportSource& source, PWEngineDocument& document) {
    if (source.type == PWFileType::PDF) {
        auto* script = dynamic_cast<PWSPDocument*>(&document);
        if (!script)
            throw PWFileException(strings::kCannotOpenFileKind.GetString());
        return ImportPDF(PWFile(source.file), *script);
    }
    PWMultiPageText& text = *document.GetSharedText();
    const PWTextUpdateBlocker blocker(text);
    text.RemoveRange(PWDocumentRangeSpec());
    return Import(source, text, source.file.GetFullPath());
}

bool ImportFile(const PWFile& file, PWEngineDocument& document) {
    return ImportSource(ReadImportSource(file), document);
}
