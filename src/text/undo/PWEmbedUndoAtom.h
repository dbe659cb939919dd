#pragma once

#include "text/undo/PWUndoObject.h"
#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

class PWStyledText;

/// The content and size of an embedded object. They are changed in place, which the engine's own records don't see.
class PWEmbedUndoAtom : public PWUndoObject {
public:
    /// Remembers the object as it is now.
    PWEmbedUndoAtom(PWStyledText& text, int offset, const textengine::EmbedRecord& record);

    std::unique_ptr<PWUndoObject> Undo() override;
    [[nodiscard]] bool IsEmpty() const override { return false; }

private:
    PWStyledText& mText;
    int mOffset;
    textengine::ByteRef mData;
    textengine::Rect mBounds;
    int mDescent;
};
