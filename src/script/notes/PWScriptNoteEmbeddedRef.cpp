#include "script/notes/PWScriptNoteEmbeddedRef.h"

#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"

namespace {

constexpr PWPoint kSize(13, 11);
constexpr int kDigitSize = 8;

} // namespace

PWScriptNoteEmbeddedRef::PWScriptNoteEmbeddedRef(int markerChar, bool legacyFlag, const PWSPText* owner)
    : PWEmbeddedTextRef(EmbedKind::ScriptNote, 0, 0), mOwner(owner), mMarkerChar(markerChar), mLegacyFlag(legacyFlag) {}

PWScriptNoteEmbeddedRef::PWScriptNoteEmbeddedRef(const textengine::EmbedRef& record, const PWSPText* owner)
    : PWEmbeddedTextRef(record), mOwner(owner) {
    if (!TryReadFromRecord(EmbedKind::ScriptNote)) {
        ForgetText();
        mMarkerChar = 0;
        mLegacyFlag = false;
        mNoteId = kNoNoteId;
    }
}

void PWScriptNoteEmbeddedRef::AssignNewNoteId() {
    mNoteId = PWScriptNoteMgr::NextNoteId();
}

std::shared_ptr<PWScriptNote> PWScriptNoteEmbeddedRef::FindNote() const {
    return mOwner ? mOwner->GetScriptNoteMgr()->GetNote(mNoteId) : nullptr;
}

PWPoint PWScriptNoteEmbeddedRef::GetSize() const {
    return kSize;
}

/// A frame, and in it a card with a shadow and the digit 1.
void PWScriptNoteEmbeddedRef::Draw(PWGraphics& graphics, const PWRect& box) const {
    const auto note = FindNote();
    const PWPenSpec pen(note ? note->GetColor() : PWColor::kWhite);
    const PWRect card = PWRect::FromSize(box.x + 1, box.y, box.width - 3, box.height - 1);

    graphics.FrameAndFillRect(box, pen, PWFillSpec::None());
    graphics.DrawString("1", card.Inflated(-1, -1), PWTextAlign::Center,
                        PWFontSpec(fontnames::kCourier, kDigitSize, PWStyleBits::Plain, pen.GetColor()));
    graphics.DrawLine({card.GetRight(), card.y + 1}, card.GetBottomRight(), pen);
    graphics.DrawLine(card.GetBottomRight(), {card.x + 1, card.GetBottom()}, pen);
    graphics.FrameAndFillRect(card, pen, PWFillSpec::None());
}

void PWScriptNoteEmbeddedRef::ReadFields(PWIStream& stream) {
    std::int32_t legacyFlag = 0;
    PWRect window;
    stream >> *GetText() >> legacyFlag >> mMarkerChar >> window >> mNoteId;
    mLegacyFlag = legacyFlag != 0;
    SetWindowRect(window);
}

void PWScriptNoteEmbeddedRef::WriteFields(PWOStream& stream) const {
    const auto note = FindNote();
    stream << (note ? *note->GetText() : *GetText()) << std::int32_t{mLegacyFlag} << mMarkerChar << GetWindowRect()
           << mNoteId;
}
