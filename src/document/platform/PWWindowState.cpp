#include "document/platform/PWWindowState.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

void PWWindowState::Read(PWIStream& stream) {
    stream >> rect >> mode >> valid;
}

void PWWindowState::Write(PWOStream& stream) const {
    stream << rect << mode << valid;
}
