#include "tests/app/support/SavedScript.h"

#include <QByteArray>
#include <QXmlStreamReader>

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
