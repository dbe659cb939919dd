#include "textengine/objects/EmbedHandler.h"

#include "textengine/Globals.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/objects/EmbedRecord.h"
#include "textengine/objects/Picture.h"
#include "textengine/selection/Selection.h"

namespace textengine {
namespace {

bool IsDrawnAsFrame(EmbedKind kind) {
    using enum EmbedKind;
    return kind == Rectangle || kind == Box || kind == Value || kind == List || kind == MacPicture ||
           kind == QuickDrawImage || kind == Image || kind == Metafile;
}

void Draw(const EmbedRecord& embed, Canvas& canvas, const Rect& box) {
    if (embed.picture) {
        DrawPicture(canvas, *embed.picture, box);
    }
    if (IsDrawnAsFrame(embed.kind) || embed.border.type == BorderType::Box) {
        FramePictureRect(canvas, box, 1);
    }
}

std::int32_t TakeClick(const EmbedRecord& embed, const EmbedCall& call) {
    using enum EmbedKind;
    const EmbedKind kind = embed.kind;
    if (kind > LastSelectable || kind == Value || kind == Data || kind == Box || kind == Field || kind == FieldStart ||
        kind == FieldEnd) {
        return 0;
    }
    if (kind != Control && kind != FieldString && kind != FieldName) {
        SetSelectionRange(*call.text, call.offset, call.offset + call.style->UnitsPerCharacter(), {}, true);
    }
    return call.style->embedSequence;
}

} // namespace

std::int32_t DefaultEmbedHandler(EmbedRecord& embed, EmbedCall& call) {
    switch (call.verb) {
    case EmbedVerb::Draw:
        Draw(embed, call.drawing->canvas, call.box);
        return 0;
    case EmbedVerb::ShownLength:
        return static_cast<std::int32_t>(call.string.size());
    case EmbedVerb::MouseDown:
        return TakeClick(embed, call);
    case EmbedVerb::MouseMoved:
    case EmbedVerb::MouseUp:
    case EmbedVerb::DoubleClick:
        return call.style->embedSequence;
    case EmbedVerb::Copied:
        embed.data = DuplicateMemory(embed.data);
        embed.secondData = DuplicateMemory(embed.secondData);
        return 0;
    default:
        return 0;
    }
}

void InstallEmbedHandler(Globals& globals, EmbedHandler handler, std::int32_t handlerValue) {
    globals.embedHandler = handler;
    globals.embedHandlerValue = handlerValue;
    AddFileKeyHandler(globals, FileKey::Embeds, {});
}

} // namespace textengine
