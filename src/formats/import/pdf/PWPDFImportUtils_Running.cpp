// The running header and footer of a PDF: found by comparing consecutive pages word by word, and rebuilt with a
// page-number field where the page number stood.
#include "formats/import/pdf/PWPDFImportUtils.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/Ascii.h"
#include "core/styles/PWTabStop.h"
#include "document/PWSPDocument.h"
#include "formats/import/pdf/PWPDFDocument.h"
#include "script/text/PWSPText.h"
#include "tables/ScriptWords.h"
#include "text/embeds/PWEmbeddedHeaderObject.h"
#include "text/pages/PWHeaderMgr.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace PWPDFImportUtils {
namespace {

constexpr int kMostHeaderWords = 35;
constexpr int kMostFooterWords = 25;
constexpr int kPointsPerInch = 72;
constexpr int kLeftTabStop = kPointsPerInch * 5 / 4;       // 1.25 inches
constexpr int kRightTabStop = kPointsPerInch * 29 / 4 - 1; // 7.25 inches less a point
constexpr std::string_view kPageNumberLabel = "Page #";

/// The candidate becomes a placeholder at the one digit that counts up to the later page's word.
bool TakePageNumber(std::string& candidate, std::string_view later) {
    if (candidate.size() != later.size())
        return false;
    const auto [at, other] = std::ranges::mismatch(candidate, later);
    if (at == candidate.end() || !ascii::IsDigit(*at) || !ascii::IsDigit(*other) || *other != *at + 1)
        return false;
    const auto position = static_cast<std::size_t>(at - candidate.begin());
    candidate = candidate.substr(0, position) + std::string(kPageNumberPlaceholder) + candidate.substr(position + 1);
    return true;
}

bool HoldsPlaceholder(std::string_view candidate) {
    return candidate.find(kPageNumberPlaceholder) != std::string_view::npos;
}

void InsertPageNumberField(PWStyledText& text) {
    text.SetSelection(PWRangeSpec(text.GetLength()), false);
    text.InsertEmbeddedRef(PWEmbeddedHeaderObject(std::string(kPageNumberLabel), HeaderField::PageNumber));
}

void Append(PWStyledText& text, std::string_view words) {
    if (!words.empty())
        text.SetText(words, PWRangeSpec(text.GetLength()));
}

void AddTabStop(PWStyledText& text, int position, PWTabType type) {
    text.SetTabStop(PWTabStop(position, type, true), PWDocumentRangeSpec());
}

/// The manager's text emptied, without its tab stops.
std::shared_ptr<PWStyledText> MakeBand(std::shared_ptr<PWStyledText> text) {
    text->RemoveRange(PWDocumentRangeSpec());
    for (const PWTabStop& stop : text->GetTabStops(PWDocumentRangeSpec()))
        text->SetTabStop(PWTabStop(stop.GetPosition(), PWTabType::None), PWDocumentRangeSpec());
    return text;
}

} // namespace

double FindRunningHeader(PWPDFDocument& pdf, std::string& headerText) {
    if (pdf.GetPageCount() < 6)
        return FindShortDocumentHeader(pdf, headerText);

    pdf.LoadPageWords(4);
    std::vector<std::string> candidates;
    for (int index = 0; index < std::min(pdf.GetWordCount(), kMostHeaderWords); ++index) {
        std::string word = GetWordText(pdf, index);
        // A script's body begins with one of these, and no header does.
        if (IsOneOf(word, kScriptBodyWords))
            break;
        candidates.push_back(std::move(word));
    }

    double top = 0;
    int replaced = -1;
    for (const int page : {5, 6}) {
        pdf.LoadPageWords(page);
        for (int j = 0; j < std::ssize(candidates) && j < kMostHeaderWords; ++j) {
            const std::string word = GetWordText(pdf, j);
            const bool last = j == std::ssize(candidates) - 1;
            const bool same = word == candidates[j];
            const bool pageNumber = !same && TakePageNumber(candidates[j], word);
            if (pageNumber)
                replaced = j;
            if (same || pageNumber) {
                if (!last)
                    continue;
                pdf.LoadPageWords(page + 1);
                if (GetWordText(pdf, j) == candidates[j])
                    top = pdf.GetWordAt(j)->yMax;
                else
                    candidates.pop_back();
                break;
            }
            if (j == replaced) {
                if (!last)
                    continue;
                top = pdf.GetWordAt(j) ? pdf.GetWordAt(j)->yMax : top;
                break;
            }
            if (page != 5 || j == 0)
                return -1;
            // The header ends where page 6 stops agreeing with page 4.
            pdf.LoadPageWords(6);
            for (int k = 0; k <= j; ++k) {
                if (GetWordText(pdf, k) != candidates[k] && !HoldsPlaceholder(candidates[k])) {
                    candidates.erase(candidates.begin() + k, candidates.end());
                    break;
                }
            }
            break;
        }
    }
    headerText = fmt::format("{}", fmt::join(candidates, " "));
    return top;
}

double FindShortDocumentHeader(PWPDFDocument& pdf, std::string& headerText) {
    for (int page = 2; page <= std::min(pdf.GetPageCount(), 5); ++page) {
        pdf.LoadPageWords(page);
        std::vector<std::string> collected;
        for (int index = 0; index < std::min(pdf.GetWordCount(), kMostHeaderWords); ++index) {
            std::string word = GetWordText(pdf, index);
            if (word == "2.") {
                headerText = fmt::format("{}", fmt::join(collected, " "));
                return pdf.GetWordAt(index)->yMax;
            }
            collected.push_back(std::move(word));
        }
    }
    headerText.clear();
    return 0;
}

double FindRunningFooter(PWPDFDocument& pdf, std::string& footerText, int referencePage) {
    if (pdf.GetPageCount() < referencePage + 2)
        return -1;
    pdf.LoadPageWords(referencePage);
    std::vector<std::string> candidates;
    const int count = pdf.GetWordCount();
    for (int index = std::max(count - kMostFooterWords, 0); index < count; ++index)
        candidates.push_back(GetWordText(pdf, index));

    // Only a footer whose words were followed up to its first one has an edge.
    std::optional<double> footerTop;
    int replaced = -1;
    for (const int page : {referencePage + 1, referencePage + 2}) {
        const bool first = page == referencePage + 1;
        pdf.LoadPageWords(page);
        const int last = static_cast<int>(candidates.size()) - 1;
        int n = last;
        for (int v = pdf.GetWordCount() - 1, walked = 0; v >= 0 && n >= 0 && walked < kMostFooterWords;
             --v, --n, ++walked) {
            const int distance = last - n;
            const std::string word = GetWordText(pdf, v);
            bool matches = word == candidates[n] || distance == replaced;
            if (!matches && TakePageNumber(candidates[n], word)) {
                matches = true;
                replaced = distance;
            }
            if (!matches) {
                if (!first || n == last)
                    return -1;
                candidates.erase(candidates.begin(), candidates.begin() + n + 1);
                break;
            }
            if (std::ranges::all_of(candidates, [](const std::string& c) { return c == "*"; }))
                return -1;
            if (n == 0)
                footerTop = pdf.GetWordAt(v)->yMin;
        }
    }
    // Words whose edge was never found are no footer: the body keeps them, and the script must not have them twice.
    if (!footerTop)
        return -1;
    footerText = fmt::format("{}", fmt::join(candidates, " "));
    return *footerTop;
}

void SetScriptHeader(PWSPDocument& document, const std::string& headerText) {
    PWHeaderMgr& headers = document.GetScriptText()->GetHeaderMgr();
    const std::shared_ptr<PWStyledText> text =
        MakeBand(headers.CreateHeaderText(headers.GetHeaderText().GetPageAreaRect()));
    AddTabStop(*text, kLeftTabStop, PWTabType::Left);

    const std::size_t placeholder = headerText.find(kPageNumberPlaceholder);
    if (placeholder == std::string::npos || placeholder + kPageNumberPlaceholder.size() + 1 == headerText.size()) {
        Append(*text, std::string_view(headerText).substr(0, placeholder));
        AddTabStop(*text, kRightTabStop, PWTabType::Right);
        Append(*text, "\t");
        InsertPageNumberField(*text);
        Append(*text, ".");
    } else {
        InsertPageNumberText(*text, headerText, placeholder);
    }
    headers.SetHeaderText(*text);
}

void SetScriptFooter(PWSPDocument& document, const std::string& footerText) {
    PWHeaderMgr& headers = document.GetScriptText()->GetHeaderMgr();
    const std::shared_ptr<PWStyledText> text =
        MakeBand(headers.CreateFooterText(headers.GetFooterText().GetPageAreaRect()));
    if (const std::size_t placeholder = footerText.find(kPageNumberPlaceholder); placeholder == std::string::npos)
        Append(*text, footerText);
    else
        InsertPageNumberText(*text, footerText, placeholder);
    headers.SetFooterText(*text);
    headers.SetFooterVisible(true);
}

void InsertPageNumberText(PWStyledText& text, const std::string& words, std::size_t placeholder) {
    Append(text, std::string_view(words).substr(0, placeholder));
    InsertPageNumberField(text);
    if (const std::size_t rest = placeholder + kPageNumberPlaceholder.size(); rest < words.size())
        Append(text, std::string_view(words).substr(rest));
    AddTabStop(text, kRightTabStop, PWTabType::Right);
}

} // namespace PWPDFImportUtils
