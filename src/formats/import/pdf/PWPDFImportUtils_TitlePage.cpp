// The title page and the front matter of a PDF, as lines of the new script's title page.
#include "formats/import/pdf/PWPDFImportUtils.h"

#include "core/strings/Ascii.h"
#include "core/strings/PWRomanNumerals.h"
#include "document/PWSPDocument.h"
#include "text/pages/PWMultiPageText.h"
#include "formats/import/pdf/PWPDFDocument.h"
#include "tables/ScriptWords.h"

#include <algorithm>
#include <array>

namespace PWPDFImportUtils {
namespace {

constexpr int kLinesPerPage = 54;
constexpr int kLastLine = kLinesPerPage - 1;
constexpr int kEntryPointSize = 12;
constexpr double kPointsPerLine = 12;
constexpr int kLinesAboveText = 5;
/// Front matter ends by page 7.
constexpr int kFrontMatterEnd = 8;
constexpr int kFewWords = 75;
constexpr int kWordsLookedAt = 15;
constexpr int kCentreTolerance = 18;
constexpr int kSideDistance = 180;
constexpr std::size_t kLongIndentedLine = 44;
constexpr std::size_t kLongestLeaderLine = 66;
constexpr std::string_view kIndent = "          ";
constexpr std::string_view kColumnGap = "          ";
constexpr std::string_view kDotLeader = ".....................";
constexpr std::string_view kBlanks = " \t\r";

struct TwoWordHeading {
    std::string_view first, second;
};
constexpr std::array<TwoWordHeading, 6> kTwoWordHeadings = {{{"SET", "LIST"},
                                                              {"LOCATION", "LIST"},
                                                              {"CHARACTER", "LIST"},
                                                              {"SONG", "LIST"},
                                                              {"SETTING", "INFO"},
                                                              {"REVISION", "HISTORY"}}};

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsPageNumber(const std::string& text) {
    return PWRomanNumerals::IsRomanNumeral(text);
}

PWAlignment ToAlignment(int code) {
    return static_cast<PWAlignment>(code);
}

/// Whether one of the first words marks the page as front matter.
bool HasFrontMatterHeading(const PWPDFDocument& pdf, int half) {
    const int count = pdf.GetWordCount();
    for (int index = 0; index < std::min(count, kWordsLookedAt); ++index) {
        const std::string word = ascii::Uppercased(GetWordText(pdf, index));
        if (!IsOneOf(word, kFrontMatterWords))
            continue;
        const auto heading = std::ranges::find(kTwoWordHeadings, word, &TwoWordHeading::first);
        if (heading != kTwoWordHeadings.end() && index < count - 1) {
            if (ascii::Uppercased(GetWordText(pdf, index + 1)) == heading->second)
                return true;
            continue;
        }
        const PWPDFDocument::Word& box = *pdf.GetWordAt(index);
        const double centre = (box.xMin + box.xMax) * 0.5;
        if (centre > half - kCentreTolerance && centre < half + kCentreTolerance)
            return true;
    }
    return false;
}

} // namespace

std::vector<int> FindFrontMatterPages(PWPDFDocument& pdf, int titlePage) {
    std::vector<int> pages;
    for (int page = titlePage + 1; page < std::min(pdf.GetPageCount(), kFrontMatterEnd); ++page) {
        pdf.LoadPageWords(page);
        const int half = static_cast<int>(pdf.GetCropWidth(page) * 0.5);
        if (pdf.GetWordCount() < kFewWords || IsPageNumber(GetWordText(pdf, 0)) || HasFrontMatterHeading(pdf, half)) {
            pages.push_back(page);
            continue;
        }
        break;
    }
    return pages;
}

void ReadTitlePageEntries(std::vector<PWTitlePageEntry>& entries, PWPDFDocument& pdf, int page, bool continuation,
                          int pageOffset) {
    std::string text = pdf.GetTextOfPages(page, page);
    if (text.empty())
        return;
    pdf.LoadPageWords(page);
    const int half = static_cast<int>(pdf.GetCropWidth(page) * 0.5);
    const int words = pdf.GetWordCount();
    int previousLine = -1;
    const std::size_t firstOfPage = entries.size();

    for (int index = 0; index < words;) {
        const PWPDFDocument::Word* box = pdf.GetWordAt(index);
        text.erase(0, std::min(text.find_first_not_of('\n'), text.size()));
        if (text.empty())
            break;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string line = text.substr(0, end);
        text.erase(0, end);

        int number = static_cast<int>(box->yMin / kPointsPerLine - kLinesAboveText);
        if (continuation)
            number = previousLine == -1 ? pageOffset * kLinesPerPage : number + pageOffset * kLinesPerPage;
        if (number == previousLine)
            ++number;
        previousLine = number;

        const bool indented = line.starts_with(kIndent);
        const std::string trimmed(Trim(line));
        const int count = CountWords(trimmed);
        if (const std::size_t gap = trimmed.find(kColumnGap); gap != std::string::npos) {
            entries.push_back({number, kEntryPointSize, PWAlignment::Left, trimmed.substr(0, gap)});
            const std::size_t rest = trimmed.find_first_not_of(' ', gap);
            entries.push_back({number, kEntryPointSize, PWAlignment::Right, "\t" + trimmed.substr(rest)});
        } else {
            const PWPDFDocument::Word* placed = box;
            if (indented && trimmed.size() >= kLongIndentedLine && pdf.GetWordAt(index + count / 2))
                placed = pdf.GetWordAt(index + count / 2);
            int alignment = 1;
            std::string entry = trimmed;
            if (continuation && entry.find(kDotLeader) != std::string::npos) {
                alignment = 3;
                if (entry.size() > kLongestLeaderLine)
                    entry.erase(entry.find(".."), entry.size() - kLongestLeaderLine);
            } else if (!indented && placed->xMin < half - kSideDistance) {
                alignment = 0;
            } else if (placed->xMin > half + kSideDistance) {
                alignment = 2;
            }
            if (!IsPageNumber(entry))
                entries.push_back({number, kEntryPointSize, ToAlignment(alignment), entry});
        }
        index += count;
    }

    // The blocks at the foot of a title page move up onto its lines; the centred ones stay where they are.
    if (!continuation && entries.size() > firstOfPage && entries.back().line > kLastLine) {
        const int shift = entries.back().line - kLastLine;
        for (auto entry = entries.begin() + static_cast<std::ptrdiff_t>(firstOfPage); entry != entries.end(); ++entry) {
            if (entry->alignment != PWAlignment::Center)
                entry->line -= shift;
        }
    }
}

void SetScriptTitlePage(PWSPDocument& document, std::vector<PWTitlePageEntry> entries) {
    PWTitlePageUtils::WriteTemplate(*document.GetTitlePage(), entries, true);
}

} // namespace PWPDFImportUtils
