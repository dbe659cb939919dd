#include "formats/export/PWLayoutTextExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"
#include "text/pages/PWHeaderMgr.h"
#include "textengine/layout/Layout.h"

#include <algorithm>
#include <utility>

using PWStringUtils::GetUTF16Length;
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
    if (!words.empty() && !line.flags.Has(LineFlag::Hidden))
        WriteText(MakeSpaceAbove(line) + MakeLine(line, words) + kLineEnd);
    position = std::max<int>(line.end, position + 1);
    return position < length;
}

void PWLayoutTextExportObject::WriteText(std::string_view text) {
    GetOutputStream().WriteBytes(text);
}

std::string PWLayoutTextExportObject::MakeHeader(int page) const {
    PWHeaderMgr& headers = GetText().GetHeaderMgr();
    if (page == 0 && !headers.IsHeaderOnFirstPage())
        return {};
    PWStyledText& header = headers.GetHeaderWorkCopy();
    GetText().PrepareHeaderFooterText(header, page);
    std::string words = header.GetText(PWDocumentRangeSpec(), kAsDisplayed);
    PWStringUtils::MakeStraightQuotes(words);
    return (page > 0 ? "\f" : "") + Spaces(kHeaderEndColumn - GetUTF16Length(words)) + PWStringUtils::ToCRLF(words) +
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
    const int room = indent - GetUTF16Length(number);
    std::string text = numbers.GetShowOnLeft()
                           ? Spaces(room - kNumberGap) + number + Spaces(std::clamp(room, 1, kNumberGap)) + words
                           : Spaces(indent) + words;
    if (numbers.GetShowOnRight())
        text += Spaces(std::max(ToColumns(numbers.GetRightLocation()) - GetUTF16Length(text + number), 1)) + number;
    return text;
}
