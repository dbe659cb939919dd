#include "core/values/PWDocumentSecurity.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

void PWDocumentSecurity::Read(PWIStream& in) {
    in >> mSecure;
}

void PWDocumentSecurity::Write(PWOStream& out) const {
    out << mSecure;
}
