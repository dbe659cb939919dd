#include "xml/XMLFormat.h"

#include "core/errors/PWErrors.h"
#include "core/errors/PWException.h"
#include "document/PWDocumentCommands.h"
#include "document/PWEngineDocument.h"
#include "platform/files/PWFileStream.h"
#include "xml/content/UserData.h"
#include "xml/document/PWXMLDocumentFactory.h"
#include "xml/saving/PWExportFormats.h"
#include "xml/saving/PWXMLFormat.h"
#include "xml/saving/SaveCommands.h"
#include "xml/tree/PWXercesXML.h"

namespace {

class PWXMLCodec : public PWDocumentCodec {
public:
    std::unique_ptr<PWDocumentReader> Parse(const PWFile& file) override {
        return PWXMLDocumentFactory::GetInstance()->ParseFromFile(file);
    }

    std::string DescribeFault(const PWFile& file) override {
        try {
            return PWXercesXML::DescribeFault(PWFileStream::ReadAll(file.GetFileSpec()));
        } catch (const PWFileException& failure) {
            return pw::DescribeException(failure);
        }
    }

    void Write(PWDocument& document, const PWFile& file) override {
        const std::unique_ptr<PWXMLDocument> writer = PWXMLDocumentFactory::GetInstance()->CreateWriterFor(document);
        if (!writer)
            throw PWUnimplementedException("This kind of document cannot be saved.");
        writer->SaveToFile(file);
    }

    std::vector<PWSaveAsFormat> GetSaveAsFormats(const PWDocument&) override {
        return {PWSaveAsFormat(std::make_shared<PWXMLFormat>())};
    }

    std::vector<PWSaveAsFormat> GetExportFormats(const PWDocument& document) override {
        return PWExportFormats::GetInstance()->GetFormatsFor(document);
    }
};

} // namespace

void InstallXMLFormat() {
    PWDocumentCodec::SetInstance(std::make_unique<PWXMLCodec>());
    PWExportFormats::GetInstance()->Add<PWPenwickTemplateFormat>(ExportFormat::Template);
    InstallUserDataItems();

    PWDocumentCommands& commands = *PWDocumentCommands::GetInstance();
    commands.Add(CommandId::Save,
                 [](PWEngineDocument& document) { return PWCommand::Make<PWSaveDocumentCommand>(&document); });
    commands.Add(CommandId::SaveAs,
                 [](PWEngineDocument& document) { return PWCommand::Make<PWSaveDocumentAsCommand>(document); });
}
