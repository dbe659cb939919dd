#include "script/text/PWEmbeddedImageToText.h"

#include "core/PWDataID.h"
#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWEmbeddedTextRef.h"

namespace {

enum Tag : std::int32_t { kID = 0, kName = 1, kBytes = 2, kSize = 3 };

void WritePictures(PWOStream& stream, PWStyledText& text, const PWRangeSpec& range) {
    text.ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef& reference, int) {
        const std::unique_ptr<PWEmbeddedRef> object = reference.Load(&text);
        if (const auto* image = dynamic_cast<const PWEmbeddedImage*>(object.get())) {
            stream.WriteObject(PWEmbeddedImageToText(*image));
        } else if (const auto* block = dynamic_cast<const PWEmbeddedDualDialogue*>(object.get())) {
            WritePictures(stream, *block->GetLeftText(), PWDocumentRangeSpec());
            WritePictures(stream, *block->GetRightText(), PWDocumentRangeSpec());
        } else if (const auto* scene = dynamic_cast<const PWEmbeddedTextRef*>(object.get())) {
            WritePictures(stream, *scene->GetText(), PWDocumentRangeSpec());
        }
    });
}

} // namespace

PWEmbeddedImageToText::PWEmbeddedImageToText() {
    SetDataType(pw::FourCharCode("pEIm"));
}

PWEmbeddedImageToText::PWEmbeddedImageToText(const PWEmbeddedImage& image) : PWEmbeddedImageToText() {
    mID = image.GetID();
    mSize = image.GetSize();
    if (const std::shared_ptr<PWImage> stored = PWEmbeddedDataStore::Get().Find(mID)) {
        mName = stored->GetPath();
        mBytes = stored->GetBytes();
    }
}

PWStructuredStream::FieldReaders PWEmbeddedImageToText::GetFieldReaders() {
    const auto readBytes = [this](PWIStream& stream) {
        PWMemObject memory;
        stream.ReadMemObject(memory);
        mBytes.assign(memory.GetBytes().begin(), memory.GetBytes().end());
    };
    return {{kID, [this](PWIStream& stream) { stream >> mID; }},
            {kName, [this](PWIStream& stream) { stream >> mName; }},
            {kBytes, readBytes},
            {kSize, [this](PWIStream& stream) { stream >> mSize.x >> mSize.y; }}};
}

PWStructuredStream::FieldWriters PWEmbeddedImageToText::GetFieldWriters() const {
    const auto writeBytes = [this](PWOStream& stream) {
        const auto count = static_cast<std::int32_t>(mBytes.size());
        stream << count;
        stream.WriteBytes(mBytes.data(), count);
    };
    return {{kID, [this](PWOStream& stream) { stream << mID; }},
            {kName, [this](PWOStream& stream) { stream << mName; }},
            {kBytes, writeBytes},
            {kSize, [this](PWOStream& stream) { stream << mSize.x << mSize.y; }}};
}

PWMemObject MakeEmbedData(PWStyledText& text, const PWRangeSpec& range) {
    PWMemObject data;
    PWOStream stream(data);
    WritePictures(stream, text, range);
    data.SetPosition(0);
    return data;
}

void RegisterEmbedData(PWMemObject& data) {
    PWIStream stream(data);
    try {
        while (stream.HasMoreData()) {
            PWEmbeddedImageToText picture;
            stream.ReadObject(picture);
            picture.GetImage();
        }
    } catch (const PWCorruptedFileException&) {
        // The pictures are only beside the scrap: one cut short takes nothing from the text, nor from those before it.
    }
}
