#pragma once

#include <string>
#include <vector>

/// A line of a PDF as `pdftotext` finds it, in points from the page's top left corner.
struct PdfLine {
    std::string text;
    double left = 0;
    double top = 0;
};

using PdfPage = std::vector<PdfLine>;

/// The lines of each page from top to bottom; all the words at one height make one line.
[[nodiscard]] std::vector<PdfPage> ReadPdf(const std::string& path);
[[nodiscard]] std::string GetPageText(const PdfPage& page);
/// What a tool such as `pdfinfo` says about the file, given the options before it. The tool must succeed.
[[nodiscard]] std::string DescribePdf(const std::string& tool, const std::string& path,
                                      const std::vector<std::string>& options = {});
