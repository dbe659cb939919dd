#include "xml/tree/PWXercesXMLErrorHandlers.h"

#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"

#include <fmt/format.h>
#include <xercesc/sax/SAXParseException.hpp>

namespace PWXercesXMLErrorHandlers {

void PWXMLParseErrorHandler::Report(std::string_view kind, const xercesc::SAXParseException& problem) const {
    if (mReports) {
        PWDialogFactory::Message(fmt::format("{} {} on line {} and column {}", kind,
                                             PWStringUtils::GetUTF8FromWideChars(problem.getMessage()),
                                             problem.getLineNumber(), problem.getColumnNumber()));
    }
}

void PWXMLLoggingErrorHandler::Log(std::string_view kind, const xercesc::SAXParseException& problem) {
    fmt::print("{}: parsing line {}: {}\n", kind, problem.getLineNumber(),
               PWStringUtils::GetUTF8FromWideChars(problem.getMessage()));
    mSawProblem = true;
}

} // namespace PWXercesXMLErrorHandlers
