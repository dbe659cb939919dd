#include "platform/prefs/PWSet.h"

#include "core/streams/PWStreamObjectVector.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>

void PWSetMember::Read(PWIStream& stream) {
    stream >> mName >> mEnabled;
}

void PWSetMember::Write(PWOStream& stream) const {
    stream << mName << mEnabled;
}

bool PWSet::IsEnabled(std::string_view name) const {
    const auto member = Find(name);
    return member != end() && member->IsEnabled();
}

void PWSet::Read(PWIStream& stream) {
    PWStreamObjectVector<PWSetMember> members(&mMembers);
    stream.ReadObject(members);
}

void PWSet::Write(PWOStream& stream) const {
    stream.WriteObject(PWStreamObjectVector<PWSetMember>(&mMembers));
}

PWSet::const_iterator PWSet::Find(std::string_view name) const {
    return std::ranges::find(mMembers, PWStringUtils::Uppercased(name), &PWSetMember::GetName);
}

PWSetMember& PWSet::FindOrAdd(std::string_view name) {
    const auto member = Find(name);
    return member == end() ? mMembers.emplace_back(PWStringUtils::Uppercased(name)) : mMembers[member - begin()];
}
