#pragma once

#include <xercesc/sax/ErrorHandler.hpp>

#include <string_view>

/// None of these stops a parse: the parser counts the errors, and ends at a fatal one by itself.
namespace PWXercesXMLErrorHandlers {

/// Shows each problem to the user, if it is to report them at all.
class PWXMLParseErrorHandler : public xercesc::ErrorHandler {
public:
    explicit PWXMLParseErrorHandler(bool reports) : mReports(reports) {}

    void warning(const xercesc::SAXParseException& problem) override { Report("Warning", problem); }
    void error(const xercesc::SAXParseException& problem) override { Report("Non-Fatal Error", problem); }
    void fatalError(const xercesc::SAXParseException& problem) override { Report("Fatal Error", problem); }
    void resetErrors() override {}

private:
    void Report(std::string_view kind, const xercesc::SAXParseException& problem) const;

    bool mReports;
};

/// Writes each problem to standard output, and remembers that there was one.
class PWXMLLoggingErrorHandler : public xercesc::ErrorHandler {
public:
    [[nodiscard]] bool SawProblem() const { return mSawProblem; }

    void warning(const xercesc::SAXParseException& problem) override { Log("warning", problem); }
    void error(const xercesc::SAXParseException& problem) override { Log("error", problem); }
    void fatalError(const xercesc::SAXParseException& problem) override { Log("error", problem); }
    void resetErrors() override {}

private:
    void Log(std::string_view kind, const xercesc::SAXParseException& problem);

    bool mSawProblem = false;
};

} // namespace PWXercesXMLErrorHandlers
