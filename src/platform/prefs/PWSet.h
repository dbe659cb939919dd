#pragma once

#include "core/streams/PWStreamObject.h"

#include <string>
#include <string_view>
#include <vector>

/// A name, in capitals, and its flag.
class PWSetMember final : public PWStreamObject {
public:
    PWSetMember() = default;
    explicit PWSetMember(std::string name) : mName(std::move(name)) {}

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mName;
    bool mEnabled = true;
};

/// Names that are each switched on or off, in the order in which they were added. Letter case does not matter.
class PWSet final : public PWStreamObject {
public:
    /// A new name starts enabled; one that is there keeps its flag.
    void Add(std::string_view name) { FindOrAdd(name); }
    /// These add the name if it is new.
    void SetEnabled(std::string_view name, bool enabled) { FindOrAdd(name).SetEnabled(enabled); }
    void Enable(std::string_view name) { SetEnabled(name, true); }
    void Disable(std::string_view name) { SetEnabled(name, false); }
    bool IsEnabledOrAdd(std::string_view name) { return FindOrAdd(name).IsEnabled(); }
    void Clear() { mMembers.clear(); }

    [[nodiscard]] bool Contains(std::string_view name) const { return Find(name) != end(); }
    [[nodiscard]] bool IsEnabled(std::string_view name) const;

    using const_iterator = std::vector<PWSetMember>::const_iterator;
    [[nodiscard]] const_iterator begin() const { return mMembers.begin(); }
    [[nodiscard]] const_iterator end() const { return mMembers.end(); }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    [[nodiscard]] const_iterator Find(std::string_view name) const;
    PWSetMember& FindOrAdd(std::string_view name);

    std::vector<PWSetMember> mMembers;
};
