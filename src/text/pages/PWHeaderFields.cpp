#include "text/pages/PWHeaderFields.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWCharsetDetector.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWEmbedRefHolderVector.h"

namespace {

void ReplaceField(PWStyledText& text, int offset, const std::string& value) {
    const PWRangeSpec field(offset, offset + PWEmbeddedRef::kLength);
    const PWFontDesc format = text.GetFontDesc(field);
    text.RemoveRange(field);
    if (value.empty())
        return;
    text.InsertTextAt(value, PWRangeSpec(offset));
    text.SetFontSpec(format, PWRangeSpec(offset, offset + PWStringUtils::GetUTF16Length(value)), false);

    // The screenplay face has only Latin letters.
    if (format.GetName() == fontnames::kCourier) {
        const PWCharsetDetector detector(value, PWScripts::ForScreenplay);
        for (const auto& [range, font] : detector.GetAttributedString().GetAttr())
            text.SetFontSpec(font, PWRangeSpec(offset + range.start, offset + range.end), false);
    }
}

} // namespace

std::vector<PWPlacedHeaderField> GetHeaderFields(const PWStyledText& text) {
    std::vector<PWPlacedHeaderField> fields;
    for (const PWEmbedRefHolder& embed : PWEmbedRefHolderVector(text, PWDocumentRangeSpec())) {
        if (embed.ref.GetKind() == EmbedKind::HeaderField)
            fields.push_back({embed.offset, PWEmbeddedHeaderObject(embed.ref.GetEngineRecord())});
    }
    return fields;
}

void ReplaceHeaderFields(PWStyledText& text, const std::vector<std::string>& values) {
    const PWNotificationCenter::ScopedIgnore silence;
    const PWTextUpdateBlocker blocker(text, false);
    const std::vector<PWPlacedHeaderField> fields = GetHeaderFields(text);
    for (std::size_t index = fields.size(); index-- > 0;)
        ReplaceField(text, fields[index].offset, values.at(index));
}
