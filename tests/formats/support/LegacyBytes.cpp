#include "tests/formats/support/LegacyBytes.h"

#include "script/elements/PWElementList.h"
#include "textengine/TextRecord.h"
#include "textengine/file/TextFile.h"

namespace legacy_bytes {
namespace {

constexpr std::uint16_t kElementsKey = 1798;

std::string OldName(const std::string& name) {
    return name == "Scene Heading" ? "Slug line" : name == "Parenthetical" ? "Paren" : name;
}

} // namespace

Record PackElements(const PWElementList& elements) {
    std::vector<P4Element> records;
    for (const PWElement& element : elements) {
        P4Element& legacy = records.emplace_back();
        legacy.SetName(OldName(element.GetName()));
        legacy.font.fontName = element.GetFontSpec().GetName();
        legacy.font.size = element.GetFontSpec().GetSize();
        const PWParagraphSpec& paragraph = element.GetParagraphSpec();
        legacy.styleId = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetStyleID());
        legacy.paragraphStyleId = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetParagraphStyleID());
        legacy.leftIndent = static_cast<std::int16_t>(paragraph.GetLeftIndent());
        legacy.rightIndent = static_cast<std::int16_t>(paragraph.GetRightIndent());
        legacy.spaceBefore = static_cast<std::int16_t>(paragraph.GetSpaceBefore());
    }
    std::vector<const P4PackObject*> pointers;
    for (const P4Element& record : records)
        pointers.push_back(&record);
    return {kElementsKey, PackArray(pointers, kPlatform)};
}

std::optional<std::string> Write(textengine::TextRecord& text, const std::vector<Record>& records) {
    using textengine::ErrorCode;
    textengine::MemoryFile file;
    textengine::FilePosition position = 0;
    if (textengine::SaveTextKeys(text, file, position) != ErrorCode::None)
        return std::nullopt;
    for (const auto& [key, payload] : records) {
        if (textengine::WriteKeyedData(file, position, {static_cast<textengine::FileKey>(key), 0, payload}) !=
            ErrorCode::None)
            return std::nullopt;
    }
    if (textengine::WriteEmbeds(text, file, position) != ErrorCode::None ||
        textengine::WriteEndBlock(file, position) != ErrorCode::None)
        return std::nullopt;

    std::string bytes{0, 0, 0, 20, 'P', 'W', 'p', 'G', 0, 2, 0, 1, 0, 3, 0, 3, 0, 0, 0, 0};
    const auto body = file.Bytes().Records();
    bytes.append(reinterpret_cast<const char*>(body.data()), GetMemoryCount(file.Bytes()));
    return bytes;
}

} // namespace legacy_bytes
