#include "text/embeds/PWEmbeddedData.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

PWUUID PWEmbeddedData::GetIDOf(const textengine::EmbedRef& record) {
    PWEmbeddedData data(record);
    return data.TryReadFromRecord(EmbedKind::Image) ? data.mID : PWUUID();
}

void PWEmbeddedData::ReadFields(PWIStream& stream) {
    stream >> mID;
}

void PWEmbeddedData::WriteFields(PWOStream& stream) const {
    stream << mID;
}
