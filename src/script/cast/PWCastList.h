#pragma once

#include "core/styles/PWAttributedString.h"
#include "script/cast/CastListSortOrder.h"

#include <string>
#include <string_view>
#include <vector>

/// A character in a cast list. Members are equal when their names are.
class PWCastMember {
public:
    PWCastMember(std::string name, PWAttributedString attributedName, bool speaking)
        : mName(std::move(name)), mAttributedName(std::move(attributedName)), mSpeaking(speaking) {}

    [[nodiscard]] const std::string& GetName() const { return mName; }
    /// The styled text that goes with the name: the character's arc in the scene.
    [[nodiscard]] const PWAttributedString& GetAttributedName() const { return mAttributedName; }
    void SetAttributedName(PWAttributedString attributedName) { mAttributedName = std::move(attributedName); }
    [[nodiscard]] bool IsSpeaking() const { return mSpeaking; }
    void SetSpeaking(bool speaking) { mSpeaking = speaking; }

    bool operator==(const PWCastMember& other) const { return mName == other.mName; }
    bool operator==(std::string_view name) const { return mName == name; }

private:
    std::string mName;
    PWAttributedString mAttributedName;
    bool mSpeaking;
};

/// The characters of a scene, or of a whole script. Names are in capitals and unique; they are looked up exactly as
/// given. Whatever adds a name takes the order of the script that the list belongs to, and sorts by it.
class PWCastList {
public:
    using const_iterator = std::vector<PWCastMember>::const_iterator;

    [[nodiscard]] const_iterator begin() const { return mMembers.begin(); }
    [[nodiscard]] const_iterator end() const { return mMembers.end(); }
    [[nodiscard]] std::size_t size() const { return mMembers.size(); }
    [[nodiscard]] bool empty() const { return mMembers.empty(); }
    /// A negative index gives the first member; one past the end throws `std::out_of_range`.
    [[nodiscard]] const PWCastMember& GetAt(int index) const;
    /// Null when there is none.
    [[nodiscard]] const PWCastMember* Find(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    /// A member of that name, in whatever case, stays as it is.
    void AddCharacter(std::string_view name, const PWAttributedString& attributedName, bool speaking,
                      CastListSortOrder order);
    /// An unknown name is added as one who does not speak.
    void SetAttributedName(std::string_view name, const PWAttributedString& attributedName, CastListSortOrder order);
    /// A member that has the new name already takes the old one in, and speaks if either did.
    void ReplaceCharacter(PWCastMember old, std::string_view newName, CastListSortOrder order);

    void RemoveCharacter(std::string_view name);
    void RemoveNonSpeaking(std::string_view name);
    void RemoveAll() { mMembers.clear(); }
    void MarkSpeaking(std::string_view name) {
        for (PWCastMember& member : mMembers)
            member.SetSpeaking(member.IsSpeaking() || member == name);
    }

    /// Puts a member in front of the one at `to`, or at the end. An index of -1 moves nothing.
    void MoveMember(int from, int to);
    void Sort(CastListSortOrder order);
    /// Members that are not named follow the others.
    void SortByOrder(const std::vector<std::string>& names);

private:
    std::vector<PWCastMember> mMembers;
};
