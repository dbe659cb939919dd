#include "text/undo/PWEmbedUndoAtom.h"

#include "text/PWStyledText.h"
#include "textengine/objects/Embeds.h"

PWEmbedUndoAtom::PWEmbedUndoAtom(PWStyledText& text, int offset, const textengine::EmbedRecord& record)
    : mText(text), mOffset(offset),
      mData(DuplicateMemory(record.data)), mBounds{.bottom = record.height, .right = record.width},
      mDescent(record.descent) {}

std::unique_ptr<PWUndoObject> PWEmbedUndoAtom::Undo() {
    const textengine::EmbedRef record = mText.GetEmbedRefAt(mOffset);
    if (!record)
        return nullptr;
    auto inverse = std::make_unique<PWEmbedUndoAtom>(mText, mOffset, *record);
    record->data = mData;
    record->kindValue = static_cast<std::int32_t>(GetMemoryCount(mData));
    textengine::SetEmbedBounds(mText.EngineRef(), *record, mOffset, mBounds, mDescent, textengine::DrawMode::None);
    return inverse;
}
