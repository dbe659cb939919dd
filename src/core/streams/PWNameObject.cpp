#include "core/streams/PWNameObject.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"

void PWNameObject::Read(PWIStream& stream) {
    stream >> mName;
}

void PWNameObject::Write(PWOStream& stream) const {
    stream << mName;
}

bool PWNameObject::IsSameName(const PWNameObject& other) const {
    return mName.size() == other.mName.size() && PWStringUtils::EqualsNoCase(mName, other.mName);
}

bool PWNameObject::IsNameLess(const PWNameObject& other) const {
    return PWStringUtils::CompareNoCase(mName, other.mName) < 0;
}
