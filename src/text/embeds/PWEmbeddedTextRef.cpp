#include "text/embeds/PWEmbeddedTextRef.h"

#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/PWStyledText.h"

namespace {

std::shared_ptr<PWStyledText> OrPlainText(std::shared_ptr<PWStyledText> text) {
    return text ? std::move(text) : std::make_shared<PWStyledText>();
}

} // namespace

PWEmbeddedTextRef::PWEmbeddedTextRef(EmbedKind kind, std::int64_t ownerValue, std::int32_t refCon,
                                     std::shared_ptr<PWStyledText> text)
    : PWEmbeddedRef(kind, ownerValue, refCon), mText(OrPlainText(std::move(text))) {}

PWEmbeddedTextRef::PWEmbeddedTextRef(textengine::EmbedRef record, std::shared_ptr<PWStyledText> text)
    : PWEmbeddedRef(std::move(record)), mText(OrPlainText(std::move(text))) {}

void PWEmbeddedTextRef::LoadText(const PWStyledText& source) {
    mText->CopyFrom(source);
}

void PWEmbeddedTextRef::ForgetText(std::shared_ptr<PWStyledText> text) {
    // A text whose reading failed half-way may hold anything: a new one is sure to hold nothing.
    mText = OrPlainText(std::move(text));
    mWindowRect = PWRect();
}

std::string PWEmbeddedTextRef::GetExportText(EmbedExportMode) const {
    return mText->GetText(PWDocumentRangeSpec(), kWithoutEmbeds);
}

void PWEmbeddedTextRef::ReadFields(PWIStream& stream) {
    stream >> *mText >> mWindowRect;
}

void PWEmbeddedTextRef::WriteFields(PWOStream& stream) const {
    stream << *mText << mWindowRect;
}
