#include "script/dual/PWDualDialogueObject.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

void PWDualDialogueObject::Read(PWIStream& stream) {
    stream >> mPosition >> mLeftLength >> mLength;
}

void PWDualDialogueObject::Write(PWOStream& stream) const {
    stream << mPosition << mLeftLength << mLength;
}
