#pragma once

#include "core/errors/PWException.h"
#include "document/PWTitlePageUtils.h"
#include "formats/import/pdf/PWPDFPages.h"

#include <map>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class PWFile;
class PWPDFDocument;
class PWSPDocument;
class PWStyledText;

/// A PDF that the import refuses, once the writer has been told why.
class PWPDFRefusedException : public PWFileException {
public:
    using PWFileException::PWFileException;
};

/// How an extraction is followed, and what it tells of the PDF besides its text.
struct PWPDFExtraction {
    /// The file's name, for the writer: with one, the extraction shows its progress, which can cancel it, and its
    /// refusals name the file.
    std::string name;
    /// Filled by the extraction: what reading each page left out, by page.
    std::map<int, PWPDFLeftOut> leftOut;
};

/// A screenplay that exists only as a PDF becomes text that keeps the layout of its pages, for the plain-text import
/// in its layout mode, and three by-products: the running header and footer, kept out of the text, and the lines of
/// the title page and the front matter after it.
namespace PWPDFImportUtils {

/// Stands where a header or footer word had the page number.
inline constexpr std::string_view kPageNumberPlaceholder = "InsertEmbeddedPageNumber";

// ---- The extraction

/// Throws `PWPDFRefusedException` for a file that cannot be opened or whose text may not be copied, and
/// `PWPDFCancelledException` when the writer cancels its progress.
[[nodiscard]] std::string ExtractTextFromFile(const PWFile& file, std::string& headerText, std::string& footerText,
                                              std::vector<PWTitlePageEntry>& entries);
[[nodiscard]] std::string ExtractTextFromFile(const PWFile& file, std::string& headerText, std::string& footerText,
                                              std::vector<PWTitlePageEntry>& entries, PWPDFExtraction& extraction);
[[nodiscard]] std::string ExtractTextFromMemory(std::span<const char> bytes, std::string& headerText,
                                                std::string& footerText, std::vector<PWTitlePageEntry>& entries);
[[nodiscard]] std::string ExtractTextFromMemory(std::span<const char> bytes, std::string& headerText,
                                                std::string& footerText, std::vector<PWTitlePageEntry>& entries,
                                                PWPDFExtraction& extraction);
/// Tells the writer what the extraction left out of the file and why, if it left anything out.
void TellWhatWasLeftOut(const PWPDFExtraction& extraction);
[[nodiscard]] std::string ExtractText(PWPDFDocument& pdf, std::string& headerText, std::string& footerText,
                                      std::vector<PWTitlePageEntry>& entries);
/// The text of one body page, inside the rectangle from `top` to `bottom` and from 0 to `right`.
[[nodiscard]] std::string GetPageText(PWPDFDocument& pdf, int page, std::string& accumulated, double mediaWidth,
                                      double top, double& right, double bottom, bool& asteriskColumnFound,
                                      bool& joined);
/// Takes the "(MORE)" of a speech that a page break split out of the text before, and runs the speech on.
void JoinContinuedDialogue(std::string& accumulated, std::string& pageText, bool& joined);
/// Lines that hold nothing but an indented revision asterisk go, with the blank line after each.
[[nodiscard]] std::string RemoveRevisionMarkLines(const std::string& text);
/// The words between blanks; an empty text counts as one, so that a caller that advances by it always advances.
[[nodiscard]] int CountWords(std::string_view text);
/// The text of the word of the current list, or "" when there is none.
[[nodiscard]] std::string GetWordText(const PWPDFDocument& pdf, int index);
/// The page among the first three, short of the last, whose first word stands in the upper middle; else -1.
[[nodiscard]] int FindTitlePage(PWPDFDocument& pdf);

// ---- The running header and footer

/// The header's lower edge, -1 when the pages share none; fills the header text.
[[nodiscard]] double FindRunningHeader(PWPDFDocument& pdf, std::string& headerText);
/// The same for documents of fewer than six pages.
[[nodiscard]] double FindShortDocumentHeader(PWPDFDocument& pdf, std::string& headerText);
/// The footer's upper edge, -1 when the pages share none; fills the footer text.
[[nodiscard]] double FindRunningFooter(PWPDFDocument& pdf, std::string& footerText, int referencePage);
void SetScriptHeader(PWSPDocument& document, const std::string& headerText);
void SetScriptFooter(PWSPDocument& document, const std::string& footerText);
/// The text with a page-number field where the placeholder is.
void InsertPageNumberText(PWStyledText& text, const std::string& words, std::size_t placeholder);

// ---- The title page

[[nodiscard]] std::vector<int> FindFrontMatterPages(PWPDFDocument& pdf, int titlePage);
void ReadTitlePageEntries(std::vector<PWTitlePageEntry>& entries, PWPDFDocument& pdf, int page, bool continuation,
                          int pageOffset);
void SetScriptTitlePage(PWSPDocument& document, std::vector<PWTitlePageEntry> entries);

} // namespace PWPDFImportUtils
