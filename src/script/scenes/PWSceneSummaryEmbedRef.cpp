#include "script/scenes/PWSceneSummaryEmbedRef.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

PWSceneSummaryEmbedRef::PWSceneSummaryEmbedRef(const textengine::EmbedRef& record) : PWEmbeddedRef(record) {
    if (!TryReadFromRecord(EmbedKind::SceneSummary))
        mSummary.clear();
}

void PWSceneSummaryEmbedRef::ReadFields(PWIStream& stream) {
    stream >> mSummary;
}

void PWSceneSummaryEmbedRef::WriteFields(PWOStream& stream) const {
    stream << mSummary;
}
