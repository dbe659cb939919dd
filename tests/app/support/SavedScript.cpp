#include "tests/app/support/SavedScript.h"

#include <QByteArray>
#include <QXmlStreamReader>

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
