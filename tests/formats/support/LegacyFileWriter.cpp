#include "tests/formats/support/LegacyFileWriter.h"

#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "textengine/TextRecord.h"
#include "textengine/file/TextFile.h"
#include "textengine/objects/Embeds.h"

#include <gtest/gtest.h>

void LegacyFileWriter::AddElements() {
    std::vector<P4Element> elements;
    for (const PWElement& element : mScript.script.GetElementList()) {
        P4Element legacy;
        const std::string& name = element.GetName();
        legacy.SetName(name == "Scene Heading" ? "Slug line" : name == "Parenthetical" ? "Paren" : name);
        legacy.font.fontName = element.GetFontSpec().GetName();
        legacy.font.size = element.GetFontSpec().GetSize();
        const PWParagraphSpec& paragraph = element.GetParagraphSpec();
        legacy.styleId = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetStyleID());
        legacy.paragraphStyleId = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetParagraphStyleID());
        legacy.leftIndent = static_cast<std::int16_t>(paragraph.GetLeftIndent());
        legacy.rightIndent = static_cast<std::int16_t>(paragraph.GetRightIndent());
        legacy.spaceBefore = static_cast<std::int16_t>(paragraph.GetSpaceBefore());
        elements.push_back(legacy);
    }
    AddArray(1798, elements);
}

void LegacyFileWriter::InsertObject(PWStyledText& text, int offset, const P4PackObject& record) {
    using textengine::EmbedFlag;
    const std::vector<std::uint8_t> packed = PackSingle(record, kPlatform);
    textengine::EmbedRef embed = textengine::NewEmbedRef(
        {.kind = textengine::EmbedKind::Data,
         .flags = EmbedFlag::LineHeight | EmbedFlag::Counted | EmbedFlag::MeasureAsObject,
         .data = textengine::ByteRef(textengine::ByteSpan(packed))});
    embed->width = 12;
    embed->height = 12;
    (void)textengine::InsertEmbedRef(text.EngineRef(), std::move(embed), offset, {}, textengine::DrawMode::None);
}

void LegacyFileWriter::InsertObject(int offset, const P4PackObject& record) {
    InsertObject(*mScript.script.GetText(), offset, record);
}

void LegacyFileWriter::InsertCurrentObject(int offset, const PWEmbeddedRef& object) {
    mScript.script.GetText()->InsertEmbeddedRefAt(object, PWRangeSpec(offset), false);
}

std::string LegacyFileWriter::Write() {
    textengine::TextRecord& text = mScript.script.GetText()->EngineRef();
    textengine::MemoryFile file;
    textengine::FilePosition position = 0;
    EXPECT_EQ(textengine::SaveTextKeys(text, file, position), textengine::ErrorCode::None);
    for (const auto& [key, payload] : mRecords) {
        EXPECT_EQ(textengine::WriteKeyedData(file, position, {static_cast<textengine::FileKey>(key), 0, payload}),
                  textengine::ErrorCode::None);
    }
    EXPECT_EQ(textengine::WriteEmbeds(text, file, position), textengine::ErrorCode::None);
    EXPECT_EQ(textengine::WriteEndBlock(file, position), textengine::ErrorCode::None);

    std::string bytes{0, 0, 0, 20, 'P', 'W', 'p', 'G', 0, 2, 0, 1, 0, 3, 0, 3, 0, 0, 0, 0};
    const auto body = file.Bytes().Records();
    bytes.append(reinterpret_cast<const char*>(body.data()), GetMemoryCount(file.Bytes()));
    return bytes;
}
