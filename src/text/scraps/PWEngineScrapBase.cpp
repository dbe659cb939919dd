#include "text/scraps/PWEngineScrapBase.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

namespace {

constexpr int kOldScreenplayStreamVersion = 11;
constexpr int kFirstStreamVersionWithUUID = 12;

} // namespace

PWEngineScrapBase::PWEngineScrapBase() : mUUID(PWUUIDTools::CreateUUID()) {}

void PWEngineScrapBase::Read(PWIStream& stream) {
    stream >> mScrapVersion;
    if (mScrapVersion == kOldScreenplayScrapVersion)
        stream.SetVersion(kOldScreenplayStreamVersion);
    else if (mScrapVersion == kScreenplayScrapVersion)
        stream.SetVersion(kFirstStreamVersionWithUUID);
    SetVersion(stream.GetVersion());
    if (GetVersion() >= kFirstStreamVersionWithUUID)
        stream >> mUUID;
}

void PWEngineScrapBase::Write(PWOStream& stream) const {
    stream << mScrapVersion;
    if (mScrapVersion != kOldScreenplayScrapVersion)
        stream << mUUID;
}
