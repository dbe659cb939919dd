#include "formats/import/PWFileConverterImportObject.h"

#include "core/strings/Ascii.h"
#include "formats/FileConverterLayout.h"
#include "formats/import/TextDecoding.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <algorithm>
#include <climits>

using namespace fileconverter;

namespace {

constexpr std::size_t kTransitionIndent = 10;
/// By the number of leading tabs, from one.
constexpr std::array kTabbedElements{ElementType::Dialogue, ElementType::Parenthetical, ElementType::Character};

/// Takes as many of the bytes as there are.
std::string_view Take(std::string_view& bytes, std::size_t count) {
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(taken.size());
    return taken;
}

std::uint32_t TakeNumber(std::string_view& bytes) {
    std::uint32_t number = 0;
    for (const unsigned char byte : Take(bytes, kNumberSize))
        number = number << CHAR_BIT | byte;
    return number;
}

} // namespace

PWFileConverterImportObject::PWFileConverterImportObject(PWSPText& text, PWIStream& stream, std::string name)
    : PWImportObject(text, stream, std::move(name)), mText(text), mIsBinary(GetInput().starts_with(kSignature)),
      mLines(mIsBinary ? std::string() : DecodeText(GetInput())), mRest(mIsBinary ? GetInput() : mLines) {
    if (mIsBinary)
        Take(mRest, kSignature.size() + sizeof kHeaderNumbers);
}

bool PWFileConverterImportObject::DoStep(int& progress) {
    if (mIsBinary)
        ReadRecord();
    else
        ReadLine();
    progress = std::max(GetInputSize() - static_cast<int>(mRest.size()), 0);
    if (mRest.empty())
        AppendImportedParagraphs(mText, mParagraphs);
    return !mRest.empty();
}

void PWFileConverterImportObject::ReadRecord() {
    const std::string_view tag = Take(mRest, kParagraphTag.size());
    const std::uint32_t length = TakeNumber(mRest);
    std::string_view payload = Take(mRest, length);
    if (tag != kParagraphTag || payload.size() < kNumberSize)
        return;

    const std::uint32_t code = TakeNumber(payload);
    const std::string decoded = DecodeText(payload.substr(0, payload.find('\0')));
    std::string_view rest = decoded;
    do {
        AddParagraph(code < kElements.size() ? kElements[code] : ElementType::General, Take(rest, rest.find('\r')));
        mIsParagraphOpen = Take(rest, 1).empty();
    } while (!rest.empty());
}

void PWFileConverterImportObject::ReadLine() {
    std::string_view line = Take(mRest, mRest.find_first_of("\r\n"));
    Take(mRest, 1);
    if (std::ranges::all_of(line, ascii::IsSpace))
        return;
    if (const std::size_t tabs = Take(line, std::min(line.find_first_not_of('\t'), kTabbedElements.size())).size())
        AddParagraph(kTabbedElements[tabs - 1], line);
    else if (Take(line, line.find_first_not_of(' ')).size() >= kTransitionIndent)
        AddParagraph(ElementType::Transition, line);
    else
        AddParagraph(std::ranges::any_of(line, ascii::IsLower) ? ElementType::Action : ElementType::SceneHeading, line);
}

void PWFileConverterImportObject::AddParagraph(ElementType type, std::string_view words) {
    PWTypewiseMgr::LearnParagraph(std::string(words), mText, type);
    if (!mIsParagraphOpen)
        mParagraphs.emplace_back();
    mParagraphs.back().element = FindElementForImport(mText, type);
    mParagraphs.back().runs.push_back({std::string(words)});
}
