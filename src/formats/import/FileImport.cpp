#include "formats/import/FileImport.h"

#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "document/PWEngineDocument.h"
#include "formats/FileConverterLayout.h"
#include "formats/import/PWFileConverterImportObject.h"
#include "formats/import/PWTextCleaner.h"
#include "formats/import/ScriptImport.h"
#include "formats/import/TextDecoding.h"
#include "formats/import/pdf/PWPDFImportUtils.h"
#include "document/PWSPDocument.h"
#include "formats/import/PWTextImportObject.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "formats/rtf/RTFTexts.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStream.h"
#include "script/text/PWSPText.h"
#include "tables/keys/FileStrings.h"
#include "text/PWTextUpdateBlocker.h"

namespace {

constexpr char kNotTextMessage[] = "The file does not hold text. It may be damaged, or of another kind than its name says.";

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

bool ImportRTF(std::string_view bytes, PWMultiPageText& text, const std::string& name) {
    if (!pw::rtf::IsRTF(bytes))
        throw PWFileException(strings::kNotAnRtfFile.GetString());
    const pw::rtf::Document source = pw::rtf::Read(bytes);
    if (auto* script = dynamic_cast<PWSPText*>(&text))
        return ImportRichText(source, *script, name);
    pw::rtf::AppendToText(source, text, true);
    return true;
}

bool Import(PWFileType type, std::string_view bytes, PWMultiPageText& text, const std::string& name) {
    if (type == PWFileType::RTF)
        return ImportRTF(bytes, text, name);
    auto* script = dynamic_cast<PWSPText*>(&text);
    if (!script)
        return RunImport<PWTextCleaner>(DecodeTextFile(bytes), text, name);
    if (type != PWFileType::FileConverter)
        return ImportPlainText(DecodeTextFile(bytes), *script, name);
    if (bytes.starts_with(fileconverter::kSignature))
        return RunImport<PWFileConverterImportObject>(bytes, *script, name);
    return RunImport<PWFileConverterImportObject>(DecodeTextFile(bytes), *script, name);
}

/// The PDF's text laid out as on its pages, read as such, and then its running header and footer and its title page.
bool ImportPDF(const PWFile& file, PWSPDocument& document) {
    std::string header, footer;
    std::vector<PWTitlePageEntry> entries;
    std::string text;
    {
        const PWWaitCursor wait;
        text = PWPDFImportUtils::ExtractTextFromFile(file, header, footer, entries);
    }
    PWSPText& script = *document.GetScriptText();
    {
        const PWTextUpdateBlocker blocker(script);
        script.RemoveRange(PWDocumentRangeSpec());
        PWMemObject memory(text);
        PWIStream stream(memory);
        if (!PWTextImportObject(script, stream, file.GetFullPath(), ImportMode::Layout).Run(true))
            return false;
    }
    if (!header.empty())
        PWPDFImportUtils::SetScriptHeader(document, header);
    if (!footer.empty())
        PWPDFImportUtils::SetScriptFooter(document, footer);
    if (!entries.empty())
        PWPDFImportUtils::SetScriptTitlePage(document, std::move(entries));
    return true;
}

} // namespace

bool IsImportable(PWFileType type) {
    return IsImportableAsText(type) || type == PWFileType::FileConverter || type == PWFileType::PDF;
}

bool IsImportableAsText(PWFileType type) {
    return type == PWFileType::Text || type == PWFileType::RTF;
}

bool ImportFile(const PWFile& file, PWEngineDocument& document) {
    if (file.GetFileType() == PWFileType::PDF) {
        auto* script = dynamic_cast<PWSPDocument*>(&document);
        if (!script)
            throw PWFileException(strings::kCannotOpenFileKind.GetString());
        return ImportPDF(file, *script);
    }
    const std::string bytes = PWFileStream::ReadAll(file.GetFileSpec());
    PWMultiPageText& text = *document.GetSharedText();
    const PWTextUpdateBlocker blocker(text);
    text.RemoveRange(PWDocumentRangeSpec());
    return Import(file.GetFileType(), bytes, text, file.GetFullPath());
}
