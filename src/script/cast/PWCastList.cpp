#include "script/cast/PWCastList.h"

#include "core/strings/PWStringUtils.h"

#include <algorithm>

const PWCastMember& PWCastList::GetAt(int index) const {
    return mMembers.at(std::max(index, 0));
}

const PWCastMember* PWCastList::Find(std::string_view name) const {
    const auto found = std::ranges::find(mMembers, name, &PWCastMember::GetName);
    return found == mMembers.end() ? nullptr : &*found;
}

void PWCastList::AddCharacter(std::string_view name, const PWAttributedString& attributedName, bool speaking,
                              CastListSortOrder order) {
    if (std::string capitals = PWStringUtils::Uppercased(name); !Contains(capitals))
        mMembers.emplace_back(std::move(capitals), attributedName, speaking);
    Sort(order);
}

void PWCastList::SetAttributedName(std::string_view name, const PWAttributedString& attributedName,
                                   CastListSortOrder order) {
    if (const auto found = std::ranges::find(mMembers, name, &PWCastMember::GetName); found != mMembers.end())
        found->SetAttributedName(attributedName);
    else
        AddCharacter(name, attributedName, false, order);
}

void PWCastList::ReplaceCharacter(PWCastMember old, std::string_view newName, CastListSortOrder order) {
    std::string capitals = PWStringUtils::Uppercased(newName);
    RemoveCharacter(old.GetName());
    if (const auto found = std::ranges::find(mMembers, capitals, &PWCastMember::GetName); found != mMembers.end())
        found->SetSpeaking(found->IsSpeaking() || old.IsSpeaking());
    else
        mMembers.emplace_back(std::move(capitals), old.GetAttributedName(), old.IsSpeaking());
    Sort(order);
}

void PWCastList::RemoveCharacter(std::string_view name) {
    // The name may be a member's own, so it is not looked at again once members move.
    if (const auto found = std::ranges::find(mMembers, name, &PWCastMember::GetName); found != mMembers.end())
        mMembers.erase(found);
}

void PWCastList::RemoveNonSpeaking(std::string_view name) {
    if (const PWCastMember* member = Find(name); member && !member->IsSpeaking())
        RemoveCharacter(name);
}

void PWCastList::MoveMember(int from, int to) {
    if (from == -1 || to == -1)
        return;
    const int count = static_cast<int>(size());
    const auto source = mMembers.begin() + std::clamp(from, 0, count);
    const auto target = mMembers.begin() + std::clamp(to, 0, count);
    if (source == mMembers.end())
        return;
    if (target <= source)
        std::rotate(target, source, source + 1);
    else
        std::rotate(source, source + 1, target);
}

void PWCastList::Sort(CastListSortOrder order) {
    if (order == CastListSortOrder::Alphabetical) {
        std::ranges::stable_sort(mMembers, {}, &PWCastMember::GetName);
    } else if (order == CastListSortOrder::Appearance) {
        const auto silent = std::ranges::stable_partition(mMembers, &PWCastMember::IsSpeaking);
        std::ranges::stable_sort(silent, {}, &PWCastMember::GetName);
    }
}

void PWCastList::SortByOrder(const std::vector<std::string>& names) {
    std::ranges::stable_sort(mMembers, {},
                             [&](const PWCastMember& member) { return std::ranges::find(names, member.GetName()); });
}
