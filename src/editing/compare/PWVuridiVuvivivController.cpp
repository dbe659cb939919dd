#include "editing/compare/PWVuridiVuvivivController.h"

#include "core/errors/PWException.h"
#include "document/PWDocumentCodec.h"
#include "document/PWSPDocument.h"
#include "editing/compare/PWCompareDocument.h"
#include "formats/legacy/PWFourFileReader.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileType.h"
#include "script/text/PWSPText.h"
#include "tables/keys/FileStrings.h"
#include "text/undo/PWUndoRecorder.h"

#include <utility>

std::shared_ptr<PWSPDocument> PWVuridiVuvivivController::OpenDocument(const PWFile& file) {
    switch (file.GetFileType()) {
    case PWFileType::LegacyDocument:
        return ReadLegacyDocument(file);
    case PWFileType::Document:
        return OpenXMLDocument(file);
    default:
        return nullptr;
    }
}

std::shared_ptr<PWSPDocument> PWVuridiVuvivivController::ReadLegacyDocument(const PWFile& file) {
    if (!PWFourFileReader::ReadHeader(file))
        return nullptr;
    const std::shared_ptr<PWSPDocument> document = CreateDocument();
    PWFourFileReader::ReadNewDocument(file, *document);
    return document;
}

std::shared_ptr<PWSPDocument> PWVuridiVuvivivController::OpenXMLDocument(const PWFile& file) {
    const std::unique_ptr<PWDocumentReader> reader = PWDocumentCodec::GetInstance()->Parse(file);
    if (!reader) {
        const std::string fault = PWDocumentCodec::GetInstance()->DescribeFault(file);
        throw PWFileException(strings::kCannotOpenDocument.GetString() + (fault.empty() ? "" : "\n" + fault));
    }
    if (!reader->IsScript())
        return nullptr;
    const std::shared_ptr<PWSPDocument> document = CreateDocument();
    document->ReadFromXML(*reader, file.GetName());
    return document;
}

std::string PWVuridiVuvivivController::MakeResultTitle(const std::string& currentTitle) {
    return currentTitle.substr(0, currentTitle.rfind('.')) + " Changes";
}

std::shared_ptr<PWSPDocument> PWVuridiVuvivivController::MakeComparison(PWSPDocument& other) {
    const std::shared_ptr<PWSPDocument> result = CreateDocument();
    result->InitializeNew();
    result->SetTitle(MakeResultTitle(mDocument->GetTitle()));
    const bool currentModified = mDocument->HasUnsavedChanges();
    const bool otherModified = other.HasUnsavedChanges();
    bool complete = false;
    {
        const PWUndoSuspender unrecorded(result.get());
        PWCompareDocument comparison(mDocument->GetScript(), other.GetScript(), result->GetScriptText());
        complete = comparison.Compare();
    }
    // Opening the dual dialogue of the sources for a while is no change of the writer's.
    for (const auto& [document, modified] : {std::pair{mDocument, currentModified}, std::pair{&other, otherModified}}) {
        if (document->HasUnsavedChanges() != modified)
            document->SetModified(modified);
    }
    if (!complete)
        return nullptr;
    result->SetModified(true);
    return result;
}
