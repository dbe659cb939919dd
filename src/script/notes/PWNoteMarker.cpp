#include "script/notes/PWNoteMarker.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

std::string PWNoteMarker::GetLabel() const {
    return "[" + std::string(mMarkerChar ? 1 : 0, mMarkerChar) + "] - " + GetName();
}

void PWNoteMarker::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    std::int32_t character = 0;
    stream >> character >> mNumber >> mColor;
    mMarkerChar = static_cast<char>(character);
}

void PWNoteMarker::Write(PWOStream& stream) const {
    PWNameObject::Write(stream);
    stream << std::int32_t{static_cast<signed char>(mMarkerChar)} << mNumber << mColor;
}
