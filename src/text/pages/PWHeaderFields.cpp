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

/// Puts the value, in the field's format, in the place of the given characters.
void PutValue(PWStyledText& text, int offset, int length, const PWFontDesc& format, const std::string& value) {
    if (length > 0)
        text.RemoveRange(PWRangeSpec(offset, offset + length));
    if (value.empty())
        return;
    text.InsertTextAt(value, PWRangeSpec(offset));
    text.SetFontSpec(format, PWRangeSpec(offset, offset + PWStringUtils::GetUTF16Length(value)), false);

    // The screenplay face has only Latin letters.
    if (format.GetName() == fontnames::kCourier) {
        const PWCharsetDetector detector(value, PWScripts::ForScreenplay);
        for (const auto& [range, font] : detector.GetAttributedString().GetAttr()) {
            // A page number and most other values are Latin throughout, in the face that they were just given.
            if (format.IsFontValid() && font.IsFontValid() && font.GetName() == format.GetName())
                continue;
            text.SetFontSpec(font, PWRangeSpec(offset + range.start, offset + range.end), false);
        }
    }
}

void ReplaceField(PWStyledText& text, int offset, const std::string& value) {
    const PWRangeSpec field(offset, offset + PWEmbeddedRef::kLength);
    PutValue(text, offset, PWEmbeddedRef::kLength, text.GetFontDesc(field), value);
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

bool ReplaceHeaderFieldValues(PWStyledText& filled, const PWStyledText& stored, const std::vector<std::string>& former,
                              const std::vector<std::string>& values) {
    const std::vector<PWPlacedHeaderField> fields = GetHeaderFields(stored);
    if (fields.size() != former.size() || fields.size() != values.size())
        return false;
    // Two fields side by side would each take on the other's format in a fresh copy: only a copy gets that right.
    for (std::size_t index = 1; index < fields.size(); ++index) {
        if (fields[index].offset <= fields[index - 1].offset + PWEmbeddedRef::kLength)
            return false;
    }
    std::vector<int> starts;
    int shift = 0;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        starts.push_back(fields[index].offset + shift);
        shift += PWStringUtils::GetUTF16Length(former[index]) - PWEmbeddedRef::kLength;
    }

    const PWNotificationCenter::ScopedIgnore silence;
    const PWTextUpdateBlocker blocker(filled, false);
    for (std::size_t index = fields.size(); index-- > 0;) {
        const int offset = fields[index].offset;
        const PWFontDesc format = stored.GetFontDesc(PWRangeSpec(offset, offset + PWEmbeddedRef::kLength));
        PutValue(filled, starts[index], PWStringUtils::GetUTF16Length(former[index]), format, values[index]);
    }
    return true;
}
