#include "xml/tree/PWXercesXML.h"

#include "core/strings/PWStringUtils.h"
#include "xml/tree/PWXML.h"
#include "xml/tree/PWXMLTreeBuilder.h"
#include "xml/tree/PWXercesXMLErrorHandlers.h"
#include "xml/tree/XercesLibrary.h"

#include <fmt/format.h>
#include <string_view>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>

using xercesc::XMLUni;

namespace {

constexpr XMLSize_t kMaxEntityExpansions = 1000;
/// Up to this many attributes in one element, the full scanner too compares each new name with those before it; past
/// it, that scanner looks them up in a table, where the scanner for well-formedness compares them all the same.
constexpr int kMostAttributesComparedInTurn = 100;

/// Makes every external entity and document type empty, so that a file never makes us read another.
class PWXEntityResolver : public xercesc::EntityResolver {
public:
    xercesc::InputSource* resolveEntity(const XMLCh*, const XMLCh*) override {
        static constexpr XMLByte kNothing[1]{};
        return std::make_unique<xercesc::MemBufInputSource>(kNothing, 0, u"").release(); // The parser takes it over.
    }
};

/// Whether the bytes may declare a document type, whose entities and default attributes only the full scanner knows.
/// It can stand only among the declaration, instructions and comments before the first element, and is looked for in
/// bytes that start as ASCII does; any other encoding counts as declaring one. A document without is read by the
/// scanner that checks only that it is well formed: it gives the same events without making a declaration of each
/// element and attribute for a validator that never runs.
bool MayDeclareDocumentType(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view kDocumentType = "<!DOCTYPE";
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || bytes[start] != '<' || start + 1 == bytes.size() || bytes[start + 1] == '\0')
        return true;
    for (; start != std::string_view::npos; start = bytes.find('<', start)) {
        const std::string_view rest = bytes.substr(start);
        if (rest.starts_with(kDocumentType))
            return true;
        const std::string_view end = rest.starts_with("<?") ? "?>" : rest.starts_with("<!--") ? "-->" : "";
        if (end.empty())
            return false;
        start = bytes.find(end, start + 2);
    }
    return false;
}

/// Whether any start tag may hold more than kMostAttributesComparedInTurn attributes, counted by the "=" outside quoted
/// values. Comments and instructions are not told apart from tags, which errs only towards the slower scanner for a
/// small document; the bytes are read once.
bool HasCrowdedElement(std::string_view bytes) {
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at)) {
        int attributes = 0;
        char quote = 0;
        for (++at; at < bytes.size(); ++at) {
            const char unit = bytes[at];
            if (quote != 0) {
                quote = unit == quote ? 0 : quote;
            } else if (unit == '"' || unit == '\'') {
                quote = unit;
            } else if (unit == '=') {
                if (++attributes > kMostAttributesComparedInTurn)
                    return true;
            } else if (unit == '>' || unit == '<') {
                break;
            }
        }
    }
    return false;
}

/// An empty schema location leaves namespaces and schemas alone.
bool RunParser(std::string_view bytes, PWXML& tree, xercesc::ErrorHandler& errors, std::u16string schemaLocation) {
    pw::xml::StartXerces();
    PWXMLTreeBuilder builder(tree, bytes.size());
    PWXEntityResolver nothingOutside;
    xercesc::SecurityManager limits;
    limits.setEntityExpansionLimit(kMaxEntityExpansions);
    try {
        const std::unique_ptr<xercesc::SAX2XMLReader> parser(xercesc::XMLReaderFactory::createXMLReader());
        for (const XMLCh* feature :
             {XMLUni::fgSAX2CoreNameSpaces, XMLUni::fgXercesSchema, XMLUni::fgXercesSchemaFullChecking})
            parser->setFeature(feature, !schemaLocation.empty());
        parser->setFeature(XMLUni::fgSAX2CoreValidation, false);
        parser->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        parser->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        // The scanner for well-formedness alone reads no declaration, so that it has no entity of the file's own to
        // expand; and the limit would count the references to the five built-in ones. The full scanner reads a
        // document with no declaration as safely, and an element of very many attributes in time in line with them.
        const PWXercesXML::Scanner scanner =
            schemaLocation.empty() ? PWXercesXML::ChooseScanner(bytes) : PWXercesXML::Scanner::FullWithEntityLimit;
        if (scanner == PWXercesXML::Scanner::WellFormedness)
            parser->setProperty(XMLUni::fgXercesScannerName, const_cast<XMLCh*>(XMLUni::fgWFXMLScanner));
        else if (scanner == PWXercesXML::Scanner::FullWithEntityLimit)
            parser->setProperty(XMLUni::fgXercesSecurityManager, &limits);
        if (schemaLocation.empty())
            parser->setEntityResolver(&nothingOutside);
        else
            parser->setProperty(XMLUni::fgXercesSchemaExternalNoNameSpaceSchemaLocation, schemaLocation.data());
        parser->setContentHandler(&builder);
        parser->setLexicalHandler(&builder);
        parser->setDeclarationHandler(&builder);
        parser->setErrorHandler(&errors);
        // The bytes outlive the parse, so the parser reads them where they lie rather than from a copy of its own.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "PWXMLStream");
        source.setCopyBufToStream(false);
        parser->parse(source);
        return parser->getErrorCount() == 0 && tree.GetDocumentElement();
    } catch (const PWXMLTreeBuilder::Refusal&) {
        return false;
    } catch (const xercesc::XMLException&) {
        return false;
    } catch (const xercesc::OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

} // namespace

PWXercesXML::Scanner PWXercesXML::ChooseScanner(std::string_view bytes) {
    if (MayDeclareDocumentType(bytes))
        return Scanner::FullWithEntityLimit;
    return HasCrowdedElement(bytes) ? Scanner::Full : Scanner::WellFormedness;
}

bool PWXercesXML::Parse(std::string_view bytes, PWXML& tree, bool showsErrors) {
    PWXercesXMLErrorHandlers::PWXMLParseErrorHandler errors(showsErrors);
    return RunParser(bytes, tree, errors, {});
}

std::string PWXercesXML::DescribeFault(std::string_view bytes) {
    struct FaultRecorder : xercesc::DefaultHandler {
        void fatalError(const xercesc::SAXParseException& problem) override {
            fault = fmt::format("Line {}: {}", problem.getLineNumber(),
                                PWStringUtils::GetUTF8FromWideChars(problem.getMessage()));
            throw PWXMLTreeBuilder::Refusal();
        }
        std::string fault;
    } recorder;
    PWXML discarded;
    RunParser(bytes, discarded, recorder, {});
    return recorder.fault;
}

bool PWXercesXML::ValidateAgainstSchema(std::string_view bytes, const std::string& schemaLocation) {
    PWXercesXMLErrorHandlers::PWXMLLoggingErrorHandler log;
    PWXML discarded;
    return RunParser(bytes, discarded, log, PWStringUtils::GetWStringFromUTF8(schemaLocation)) && !log.SawProblem();
}
