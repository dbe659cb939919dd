#include "core/values/PWPageFormatState.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

constexpr std::int32_t kMarker = 0x5057;
constexpr std::int32_t kSkippedKind = 0;
constexpr std::int32_t kNoContent = 0;

} // namespace

void PWPageFormatState::Read(PWIStream& in) {
    std::int32_t marker = 0;
    in >> marker;
    if (marker != kMarker)
        return;
    std::int32_t length = kNoContent;
    in >> mKind >> length;
    if (mKind == kSkippedKind && length != kNoContent) {
        in.ReadWithin(length, [] {});
        mSkippedContent = true;
    }
}

void PWPageFormatState::Write(PWOStream& out) const {
    if (mSkippedContent && mKind == kSkippedKind)
        out << kMarker << kSkippedKind << kNoContent;
}
