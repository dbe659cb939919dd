#include "tests/app/support/PdfReading.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

/// The words of a page, by their height and then by their left edge.
using Words = std::map<long, std::map<double, std::string>>;

QByteArray RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

PdfPage JoinIntoLines(const Words& words) {
    PdfPage page;
    for (const auto& [top, row] : words) {
        PdfLine& line = page.emplace_back(PdfLine{.left = row.begin()->first, .top = static_cast<double>(top)});
        for (const auto& [left, word] : row)
            line.text += (line.text.empty() ? "" : " ") + word;
    }
    return page;
}

} // namespace

std::vector<PdfPage> ReadPdf(const std::string& path) {
    std::vector<PdfPage> pages;
    Words words;
    QXmlStreamReader xml(RunTool("pdftotext", {"-bbox", QString::fromStdString(path), "-"}));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"word") {
            const QXmlStreamAttributes box = xml.attributes();
            words[std::lround(box.value("yMin").toDouble())][box.value("xMin").toDouble()] = xml.readElementText().toStdString();
        } else if (xml.isEndElement() && xml.name() == u"page") {
            pages.push_back(JoinIntoLines(std::exchange(words, {})));
        }
    }
    return pages;
}

std::string GetPageText(const PdfPage& page) {
    std::string text;
    for (const PdfLine& line : page)
        text += line.text + '\n';
    return text;
}

std::string DescribePdf(const std::string& tool, const std::string& path, const std::vector<std::string>& options) {
    QStringList arguments;
    for (const std::string& option : options)
        arguments << QString::fromStdString(option);
    return RunTool(QString::fromStdString(tool), arguments << QString::fromStdString(path)).toStdString();
}
