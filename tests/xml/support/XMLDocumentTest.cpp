#include "tests/xml/support/XMLDocumentTest.h"

#include "xml/XMLFormat.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>
#include <stdexcept>
#include <vector>

std::string MakeScriptXML(std::string_view body, int version) {
    return fmt::format(R"(<Penwick Version="{}" DocumentType="Script">{}</Penwick>)", version, body);
}

std::string SaveToString(PWDocument& document) {
    return PWXMLDocumentFactory::GetInstance()->CreateWriterFor(document)->Serialize();
}

std::string WithMarkupsNumbered(std::string xml) {
    // Each markup's identifier becomes its number in the order the content first refers to it.
    static const std::regex reference(R"re((?:Addition|Deletion)MarkupID="([^"]+)")re");
    std::map<std::string, std::string> numbers;
    for (auto match = std::sregex_iterator(xml.begin(), xml.end(), reference); match != std::sregex_iterator(); ++match)
        numbers.try_emplace((*match)[1].str(), fmt::format("markup-{}", numbers.size() + 1));
    for (const auto& [id, number] : numbers) {
        for (auto at = xml.find(id); at != std::string::npos; at = xml.find(id, at + number.size()))
            xml.replace(at, id.size(), number);
    }
    // The table lists its entries in the order of the identifiers; sorting its lines makes that the numbers' order.
    const auto start = xml.find("<WriterMarkup");
    const auto end = xml.find("</WriterMarkup>");
    if (start == std::string::npos || end == std::string::npos)
        return xml;
    const auto first = xml.find('\n', start) + 1;
    const auto last = xml.rfind('\n', end) + 1;
    if (first >= last)
        return xml;
    std::vector<std::string> lines;
    for (std::size_t at = first; at < last;) {
        const auto next = xml.find('\n', at) + 1;
        lines.push_back(xml.substr(at, next - at));
        at = next;
    }
    std::ranges::sort(lines);
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line;
    return xml.replace(first, last - first, sorted);
}

std::shared_ptr<PWSPDocument> OpenScript(std::string_view xml) {
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(xml);
    if (!reader)
        throw std::invalid_argument("The document was refused");
    auto document = std::make_shared<PWSPDocument>();
    document->ReadFromXML(*reader, "Test");
    return document;
}

XMLDocumentTest::XMLDocumentTest() {
    InstallXMLFormat();
    document->InitializeNew();
}

void XMLDocumentTest::Load(const Paragraphs& paragraphs) {
    document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    FillScript(Script(), paragraphs);
}

void XMLDocumentTest::Reopen() {
    document = OpenScript(Saved());
    const std::string first = Saved();
    EXPECT_EQ(WithMarkupsNumbered(SaveToString(*OpenScript(first))), WithMarkupsNumbered(first));
}
