#include "tests/app/support/SavedScript.h"

#include "document/PWSPDocument.h"
#include "platform/files/PWFile.h"
#include "platform/qt/graphics/PXGraphicsServices.h"
#include "xml/XMLFormat.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <regex>

std::vector<std::pair<std::string, std::string>> SavedParagraphs(const std::string& xml) {
    std::vector<std::pair<std::string, std::string>> paragraphs;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd() && !(reader.readNext() == QXmlStreamReader::EndElement && reader.name() == u"Content")) {
        if (reader.isStartElement() && reader.name() == u"SceneProperties")
            reader.skipCurrentElement();
        else if (reader.isStartElement() && reader.name() == u"Paragraph")
            paragraphs.emplace_back(reader.attributes().value("Type").toString().toStdString(), "");
        else if (reader.isStartElement() && reader.name() == u"Text" && !paragraphs.empty())
            paragraphs.back().second += reader.readElementText().toStdString();
    }
    return paragraphs;
}

std::vector<std::string> BeatTitles(const std::string& xml) {
    std::vector<std::string> titles;
    const std::regex beat(R"re(<ListItem [^>]*Title="([^"]*)" Type="Beat")re");
    for (auto found = std::sregex_iterator(xml.begin(), xml.end(), beat); found != std::sregex_iterator(); ++found)
        titles.push_back((*found)[1].str());
    return titles;
}

std::shared_ptr<PWSPDocument> ReadScriptFile(const std::string& path) {
    [[maybe_unused]] static const bool installed = (InstallGraphicsServices(), true);
    InstallXMLFormat();
    const auto document = std::make_shared<PWSPDocument>();
    EXPECT_TRUE(document->ReadXMLFile(PWFile(PWFileSpec(path)))) << path;
    return document;
}
