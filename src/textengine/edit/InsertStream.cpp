#include "textengine/edit/InsertStream.h"

#include "textengine/Text.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Insert.h"
#include "textengine/model/Records.h"
#include "textengine/selection/Selection.h"

namespace textengine {

InsertStream::InsertStream(TextRecord& text, Offset offset)
    : mText(text), mOffset(NormalizeOffset(text, offset)), mGathered(NewTextLike(text)) {
    SetInsertionStyleIndex(*mGathered, FilterStyle(text, LocateStyleRun(text, mOffset).record, mOffset));
    SetLastParagraphFormat(*mGathered, GetParRecordAt(text, mOffset));
}

void InsertStream::InsertText(std::u16string_view characters, const StyleRecord* style, const FontRecord* font,
                              const ParRecord* paragraph) {
    if (paragraph) {
        SetLastParagraphFormat(*mGathered, *paragraph);
    }
    SetInsertionStyle(*mGathered, style, font);
    InsertStyled(*mGathered, characters, mGathered->size, mGathered->insertionStyle);
}

void InsertStream::InsertObject(const EmbedRef& embed, const EmbedPlacement& placement) {
    InsertEmbedRef(*mGathered, embed, mGathered->size, placement, DrawMode::None);
}

void InsertStream::End(bool caretAtEnd, DrawMode draw) {
    SetCaretOffset(mText, mOffset);
    PasteRef(mText, *mGathered, mOffset, false, DrawMode::None);
    const Offset caret = caretAtEnd ? mOffset + mGathered->size : mOffset;
    SetSelectionRange(mText, caret, caret);
    Redraw(mText, draw);
}

} // namespace textengine
