#include "script/notes/PWScriptNote.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/streams/PWIStream.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/ScriptTokens.h"
#include "text/undo/PWUndoRecorder.h"

#include <optional>

namespace {

constexpr int kFirstVersionWithId = 12;

} // namespace

PWScriptNote::PWScriptNote(int id) : PWNameObject("PWScriptNote"), mId(id), mBody(std::make_shared<PWStyledText>()) {}

void PWScriptNote::SetName(const std::string& title) {
    Touch();
    mTitle = title;
}

void PWScriptNote::SetText(const PWStyledText& body) {
    Touch();
    mBody->CopyFrom(body);
}

void PWScriptNote::SetColor(const PWColor& color) {
    Touch();
    mColor = color;
}

void PWScriptNote::SetType(const std::string& type) {
    Touch();
    mType = type;
}

std::string PWScriptNote::GetCreationDateText() const {
    return PWStringUtils::GetStringFromDateTime(mCreated);
}

std::string PWScriptNote::GetModificationDateText() const {
    return PWStringUtils::GetStringFromDateTime(mModified);
}

template <typename Value, typename Edit>
bool PWScriptNote::Change(PWSPText& text, std::string_view operation, UndoKind kind, const Value& value,
                          const PWWriter& writer, Edit edit) {
    const PWScriptToken token(text, operation, mId, value);
    if (!token.IsAccepted())
        return false;
    std::optional<PWUndoRecorder> step;
    if (PWScript* script = text.GetScript()) {
        step.emplace(*script, kind);
        script->PrepareUndo(ToPrepareKind(kind), mId);
    }
    edit();
    mWriter = writer;
    PostDataUpdated(text);
    return true;
}

bool PWScriptNote::ChangeBody(const PWStyledText& body, const PWWriter& writer, PWSPText& text) {
    return &body != mBody.get() &&
           Change(text, tokens::kChangeScriptNoteBody, undokinds::kNoteBody, body, writer, [&] { SetText(body); });
}

bool PWScriptNote::ChangeTitle(const std::string& title, const PWWriter& writer, PWSPText& text) {
    const std::string trimmed = PWStringUtils::Trimmed(title);
    if (trimmed == mTitle && writer.IsSameWriter(PWWriter::GetCurrentWriter()))
        return false;
    return Change(text, tokens::kChangeScriptNoteTitle, undokinds::kNoteTitle, trimmed, writer,
                  [&] { SetName(trimmed); });
}

bool PWScriptNote::ChangeColor(const PWColor& color, const PWWriter& writer, PWSPText& text) {
    return color != mColor && Change(text, tokens::kChangeScriptNoteColor, undokinds::kNoteColor, color, writer, [&] {
               SetColor(color);
               text.GetScriptNoteMgr()->SetLastColor(color);
               text.InvalidateAll();
           });
}

bool PWScriptNote::ChangeType(const std::string& type, const PWWriter& writer, PWSPText& text) {
    return Change(text, tokens::kChangeScriptNoteType, undokinds::kNoteType, type, writer, [&] {
        SetType(type);
        text.GetScriptNoteMgr()->AddNoteType(type);
        text.GetScriptNoteMgr()->SetLastType(type);
    });
}

void PWScriptNote::PostDataUpdated(const PWSPText& text) const {
    pw::Notifications().PostGenericNotification(notifications::kScriptNoteDataUpdated, std::to_string(mId), &text);
}

void PWScriptNote::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    if (stream.GetVersion() >= kFirstVersionWithId)
        stream >> mId;
    mBody = std::make_shared<PWStyledText>();
    stream.ReadObject(*mBody);
    std::int32_t legacyFlag = 0;
    stream >> mColor >> mType >> mTitle >> mMarkerNumber >> legacyFlag;
    mLegacyFlag = legacyFlag != 0;
}

void PWScriptNote::Write(PWOStream& stream) const {
    PWNameObject::Write(stream);
    stream << mId;
    stream.WriteObject(*mBody);
    stream << mColor << mType << mTitle << mMarkerNumber << std::int32_t{mLegacyFlag};
}
