#include "text/PWStyledText.h"

#include "text/display/PWDrawPrepMgr.h"
#include "text/embeds/PWEmbedCallback.h"
#include "text/embeds/PWEmbeddedData.h"
#include "text/embeds/PWEmbeddedImage.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWEmbeddedRefMsgHandler.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWEngineMemory.h"
#include "text/styled/PWEmbeddedRefIterator.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include "textengine/objects/Embeds.h"

#include <utility>

using textengine::EmbedFlag;
using textengine::StyleAttribute;

namespace {

textengine::EmbedRef MakeEngineEmbed(const PWEmbeddedRef& object, bool normal) {
    textengine::EmbedFlags flags = EmbedFlag::LineHeight | EmbedFlag::Counted | EmbedFlag::MeasureAsObject;
    flags.Set(EmbedFlag::CopyRecord, !normal);
    textengine::EmbedRef embed =
        textengine::NewEmbedRef({.flags = flags, .data = PWWriteEmbeddedData(object), .id = object.GetRefCon()});
    const PWPoint size = object.GetSize();
    embed->width = size.x;
    embed->height = size.y;
    embed->descent = object.GetHeightUnits();
    return embed;
}

/// A picture hides with the text's other pictures, and is never part of a tracked change.
void MarkAsPicture(textengine::TextRecord& text, int offset, textengine::DrawMode draw) {
    using textengine::FieldOf;
    textengine::StyleRecord picture;
    picture[StyleAttribute::Picture] = -1;
    const textengine::StyleMask fields{FieldOf(StyleAttribute::Picture), FieldOf(StyleAttribute::TrackedAddition),
                                       FieldOf(StyleAttribute::TrackedDeletion)};
    textengine::SetCharacterFormat(text, textengine::OffsetRange{offset, offset + PWEmbeddedRef::kLength}, picture,
                                   fields, draw);
    textengine::RefreshInsertionStyle(text);
}

} // namespace

textengine::EmbedRef PWStyledText::InsertEmbeddedRefAt(const PWEmbeddedRef& object, const PWRangeSpec& position,
                                                       bool recordUndo, bool normal) {
    const PWDrawPrepScope drawing(mDrawContext, !IsUpdateSuspended());
    const int start = GetRangeOffsets(position).start;
    if (start > GetLength())
        return nullptr;
    textengine::EmbedRef embed = MakeEngineEmbed(object, normal);
    const PWRange selection = GetSelectionOffsets();
    const int offset = DeleteForReplacement(selection.start == start ? selection : PWRange(start, start));

    if (recordUndo)
        PrepareInsertionUndo(offset, PWEmbeddedRef::kLength);
    const textengine::EmbedPlacement placement{.handler = PWEmbedCallback,
                                               .handlerValue = static_cast<std::int32_t>(object.GetOwnerValue())};
    embed = textengine::InsertEmbedRef(EngineRef(), std::move(embed), offset, placement, GetEffectiveDrawMode());
    if (object.GetKind() == EmbedKind::Image)
        MarkAsPicture(EngineRef(), offset, GetEffectiveDrawMode());
    RetainEmbeddedData(embed);
    return embed;
}

textengine::EmbedRef PWStyledText::InsertEmbeddedRef(const PWEmbeddedRef& object) {
    return InsertEmbeddedRefAt(object, PWSelectionRangeSpec());
}

void PWStyledText::InsertImage(const PWEmbeddedImage& image, const PWRangeSpec& position) {
    InsertEmbeddedRefAt(image, position);
}

textengine::EmbedRef PWStyledText::GetEmbedRefAt(int offset) const {
    return GetWholeRange().Contains(offset) ? textengine::GetStyleRecordAt(EngineRef(), offset).embed : nullptr;
}

PWEmbeddedRef PWStyledText::MakeEmbeddedRef(int offset) const {
    return PWEmbeddedRef(GetEmbedRefAt(offset));
}

PWEmbeddedRef PWStyledText::GetEmbeddedRefAtPoint(const PWPoint& point) const {
    return PWEmbeddedRef(textengine::FindEmbedAt(EngineRef(), PWPointToEnginePoint(point)).embed);
}

PWEmbeddedRef PWStyledText::FindEmbeddedRefInRange(WalkDirection direction, PWRange& range, EmbedKind kind) const {
    const PWEmbeddedRefIterator objects(*this);
    while (true) {
        PWEmbeddedRef object = objects.Next(direction, range);
        if (!object.GetEngineRecord() || kind == EmbedKind::Any || object.GetKind() == kind)
            return object;
        if (direction == WalkDirection::Forward)
            range.start += PWEmbeddedRef::kLength;
    }
}

PWEmbeddedRef PWStyledText::FindEmbeddedRef(WalkDirection direction, int& offset, EmbedKind kind) const {
    if (offset < 0)
        return {};
    const bool forward = direction == WalkDirection::Forward;
    PWRange range = forward ? PWRange(offset, GetLength()) : PWRange(0, offset);
    PWEmbeddedRef object = FindEmbeddedRefInRange(direction, range, kind);
    offset = forward ? range.start : range.end;
    return object;
}

PWEmbeddedRef PWStyledText::FindEmbeddedRefFrom(int& offset, EmbedKind kind, WalkDirection direction) const {
    PWEmbeddedRef object = FindEmbeddedRef(direction, offset, kind);
    if (offset < 0)
        offset = GetLength();
    return object;
}

bool PWStyledText::HasEmbedAtEnd(const PWRange& range) const {
    return range.end == GetLength() && range.GetLength() >= PWEmbeddedRef::kLength && GetEmbedRefAt(range.end - 1);
}

std::string PWStyledText::GetEmbedText(const textengine::EmbedRef& embed, EmbedExportMode mode) const {
    const PWEmbeddedRef object(embed);
    if (object.GetKind() == EmbedKind::Image && !GetShowImages())
        return PWEmbeddedRef::kHiddenText;
    // An object is loaded with its text only to look things up there.
    return object.Load(const_cast<PWStyledText*>(this))->GetExportText(mode);
}

bool PWStyledText::VisitEmbeddedRefs(WalkDirection direction, const PWRangeSpec& range,
                                     const EmbedVisitor& visitor) const {
    const bool forward = direction == WalkDirection::Forward;
    for (PWRange rest = GetRangeOffsets(range);;) {
        const PWEmbeddedRef object = FindEmbeddedRefInRange(direction, rest);
        if (!object.GetEngineRecord())
            return false;
        if (visitor(object, forward ? rest.start : rest.end) == PWVisitorStatus::Stop)
            return true;
        if (forward)
            rest.start += PWEmbeddedRef::kLength;
    }
}

void PWStyledText::ForEachEmbeddedRef(WalkDirection direction, const PWRangeSpec& range,
                                      const std::function<void(const PWEmbeddedRef&, int)>& visitor) const {
    VisitEmbeddedRefs(direction, range, [&](const PWEmbeddedRef& object, int offset) {
        visitor(object, offset);
        return PWVisitorStatus::Continue;
    });
}

void PWStyledText::RetainEmbeddedData(const textengine::EmbedRef& embed) const {
    if (const PWUUID id = PWEmbeddedData::GetIDOf(embed); !id.IsNil())
        PWEmbeddedDataStore::Get().Register(mUUID, id);
}

void PWStyledText::ReleaseEmbeddedData(const textengine::EmbedRef& embed) const {
    if (const PWUUID id = PWEmbeddedData::GetIDOf(embed); !id.IsNil())
        PWEmbeddedDataStore::Get().Unregister(mUUID, id);
}

std::unique_ptr<PWEmbeddedRefMsgHandler>
PWStyledText::SwapEmbedMsgHandler(std::unique_ptr<PWEmbeddedRefMsgHandler> handler) {
    return std::exchange(mEmbedHandler, std::move(handler));
}
