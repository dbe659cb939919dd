#include "formats/export/PWLayoutTextExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "formats/import/ImportLine.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "text/pages/PWHeaderMgr.h"
#include "textengine/layout/Layout.h"
#include "textengine/view/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <utility>

using textengine::LineFlag;

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kColumnsPerInch = 10;
constexpr int kHeaderEndColumn = 70;
constexpr int kNumberGap = 5;
constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

int ToColumns(int points) {
    return points * kColumnsPerInch / kPointsPerInch;
}

std::string Spaces(int count) {
    return std::string(std::max(count, 0), ' ');
}

/// The columns that the words take in a file of fixed columns, where an ideograph takes two.
int Columns(std::string_view words) {
    return CountColumns(PWStringUtils::GetWStringFromUTF8(words));
}

} // namespace

bool PWLayoutTextExportObject::DoStep(int& position) {
    const int length = GetText().GetLength();
    if (position >= length)
        return false;

    const textengine::Line line = textengine::GetLine(GetText().GetEngineRef(), position);
    const int page = GetText().GetPageNumberAt(PWTextPosition(position));
    if (mMargins == Margins::HeadersAndNumbers && std::exchange(mLastPage, page) != page)
        WriteText(MakeHeader(page));

    std::string words = GetCharacters(position, line.end);
    PWStringUtils::TrimRight(words, kWhiteSpace);
    words = ExpandTabs(line, position, std::move(words));
    if (!words.empty() && !line.flags.Has(LineFlag::Hidden))
        WriteText(MakeSpaceAbove(line) + MakeLine(line, words) + kLineEnd);
    position = std::max<int>(line.end, position + 1);
    return position < length;
}

void PWLayoutTextExportObject::WriteText(std::string_view text) {
    GetOutputStream().WriteBytes(text);
}

/// A tab stands for the room up to its stop on the page, which only spaces keep in a file of fixed columns.
std::string PWLayoutTextExportObject::ExpandTabs(const textengine::Line& line, int start, std::string words) const {
    std::vector<int> tabs;
    for (int offset = start; offset < line.end; ++offset) {
        if (GetText().GetCharacterAt(offset) == u'\t')
            tabs.push_back(offset);
    }
    // Hidden text may hold tabs that the words leave out; then the words cannot be matched to the page.
    if (tabs.empty() || std::ssize(tabs) != std::ranges::count(words, '\t'))
        return words;
    const int left = GetText().GetPageAreaRectOfLinked().GetLeft();
    const int indent = ToColumns(line.rect.left - left);
    std::string expanded;
    std::size_t from = 0;
    for (const int tab : tabs) {
        const std::size_t at = words.find('\t', from);
        expanded += words.substr(from, at - from);
        const double stop = textengine::GetLinePosition(GetText().GetEngineRef(), line, tab + 1);
        const int column = ToColumns(static_cast<int>(std::lround(stop)) - left) - indent;
        expanded += Spaces(std::max(column - Columns(expanded), 1));
        from = at + 1;
    }
    return expanded + words.substr(from);
}

std::string PWLayoutTextExportObject::MakeHeader(int page) const {
    PWHeaderMgr& headers = GetText().GetHeaderMgr();
    if (page == 0 && !headers.IsHeaderOnFirstPage())
        return {};
    PWStyledText& header = headers.GetHeaderWorkCopy();
    GetText().PrepareHeaderFooterText(header, page);
    std::string words = header.GetText(PWDocumentRangeSpec(), kAsDisplayed);
    PWStringUtils::MakeStraightQuotes(words);
    return (page > 0 ? "\f" : "") + Spaces(kHeaderEndColumn - Columns(words)) + PWStringUtils::ToCRLF(words) +
           kLineEnd + kLineEnd;
}

std::string PWLayoutTextExportObject::MakeSpaceAbove(const textengine::Line& line) const {
    const PWParagraphDesc format = GetText().GetParagraphDesc(PWRangeSpec(line.begin));
    int count = line.flags.Has(LineFlag::StartsParagraph) ? ToColumns(format.GetSpaceBefore()) : 0;
    if (format.GetSpacing() == PWSpacing::Double || format.GetSpacing() == PWSpacing::Triple)
        count += format.GetSpacing() / PWSpacing::One - 1;
    std::string space;
    for (; count > 0; --count)
        space += kLineEnd;
    return space;
}

std::string PWLayoutTextExportObject::MakeLine(const textengine::Line& line, const std::string& words) const {
    const int indent = ToColumns(line.rect.left - GetText().GetPageAreaRectOfLinked().GetLeft());
    const bool isNumbered = mMargins == Margins::HeadersAndNumbers && line.flags.Has(LineFlag::StartsParagraph);
    const std::string number = isNumbered ? GetParagraphNumber(line.begin) : std::string();
    if (number.empty())
        return Spaces(indent) + words;

    const PWSceneNumberMgr& numbers = GetScriptText()->GetSceneNumberMgr();
    const int room = indent - Columns(number);
    std::string text = numbers.GetShowOnLeft()
                           ? Spaces(room - kNumberGap) + number + Spaces(std::clamp(room, 1, kNumberGap)) + words
                           : Spaces(indent) + words;
    if (numbers.GetShowOnRight())
        text += Spaces(std::max(ToColumns(numbers.GetRightLocation()) - Columns(text + number), 1)) + number;
    return text;
}
