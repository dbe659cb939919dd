#include "tests/formats/support/LegacyFileWriter.h"

#include "script/PWScript.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "textengine/TextRecord.h"
#include "textengine/objects/Embeds.h"

#include <gtest/gtest.h>

void LegacyFileWriter::AddElements() {
    mRecords.push_back(legacy_bytes::PackElements(mScript.script.GetElementList()));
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
    const std::optional<std::string> bytes = legacy_bytes::Write(mScript.script.GetText()->EngineRef(), mRecords);
    EXPECT_TRUE(bytes) << "the engine could not write the document";
    return bytes.value_or(std::string());
}
