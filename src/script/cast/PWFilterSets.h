#pragma once

#include "core/PWTableTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Two conditions are the same when their names, indexes and values are; what they match takes no part.
struct PWFilterEqual {
    [[nodiscard]] bool operator()(const PWFilter& a, const PWFilter& b) const {
        return a.name == b.name && a.index == b.index && a.value == b.value;
    }
};

/// The 32-bit FNV-1a hash of "name:index:". Conditions that differ only in value share it.
struct PWFilterHash {
    [[nodiscard]] std::uint32_t operator()(const PWFilter& filter) const;
};

/// A combination of conditions, each once. It keeps them in the order of name, index and value, so that equal sets
/// look alike wherever they are written.
class PWFilterSet {
public:
    PWFilterSet() = default;
    PWFilterSet(std::initializer_list<PWFilter> filters);

    /// A condition equal to one held replaces it.
    void Insert(PWFilter filter);
    [[nodiscard]] const std::vector<PWFilter>& GetFilters() const { return mFilters; }
    [[nodiscard]] std::size_t size() const { return mFilters.size(); }
    [[nodiscard]] bool empty() const { return mFilters.empty(); }
    [[nodiscard]] auto begin() const { return mFilters.begin(); }
    [[nodiscard]] auto end() const { return mFilters.end(); }

    /// The same conditions.
    bool operator==(const PWFilterSet& other) const;

private:
    std::vector<PWFilter> mFilters;
};

/// A script's store of the filter sets of one panel, and the one that is current. Sets are kept newest first.
class PWFilterSetManagerBase {
public:
    virtual ~PWFilterSetManagerBase() = default;

    /// The stored set equal to this one, or null.
    [[nodiscard]] virtual const PWFilterSet* Find(const PWFilterSet& set) const = 0;
    /// Replaces an equal stored set, puts this one first and makes it current.
    virtual const PWFilterSet* Store(const PWFilterSet& set) = 0;
    /// Newest first.
    [[nodiscard]] virtual std::vector<PWFilterSet> GetAll() const = 0;

    /// Null while none has been stored.
    [[nodiscard]] const PWFilterSet* GetCurrent() const { return mCurrent; }
    /// Store, under the name the file readers use.
    const PWFilterSet* AddFilterSet(const PWFilterSet& set) { return Store(set); }

protected:
    const PWFilterSet* mCurrent = nullptr;
};

/// The characters chart's hash of a whole set: each condition's own hash, in index order (of two with one index,
/// the later), written in decimal each followed by ":", hashed with FNV-1a.
struct PWNavCharacterFilterSetHasher {
    [[nodiscard]] std::uint32_t operator()(const PWFilterSet& set) const;
};

/// A store that finds sets by their hash first.
template <typename Hasher>
class PWFilterSetManager : public PWFilterSetManagerBase {
public:
    [[nodiscard]] const PWFilterSet* Find(const PWFilterSet& set) const override {
        const std::uint32_t hash = Hasher()(set);
        for (const auto& entry : mSets)
            if (entry->hash == hash && entry->set == set)
                return &entry->set;
        return nullptr;
    }

    const PWFilterSet* Store(const PWFilterSet& set) override {
        const std::uint32_t hash = Hasher()(set);
        std::erase_if(mSets, [&](const auto& entry) { return entry->hash == hash && entry->set == set; });
        mSets.insert(mSets.begin(), std::make_unique<Entry>(Entry{hash, set}));
        mCurrent = &mSets.front()->set;
        return mCurrent;
    }

    [[nodiscard]] std::vector<PWFilterSet> GetAll() const override {
        std::vector<PWFilterSet> all;
        all.reserve(mSets.size());
        for (const auto& entry : mSets)
            all.push_back(entry->set);
        return all;
    }

private:
    struct Entry {
        std::uint32_t hash;
        PWFilterSet set;
    };

    std::vector<std::unique_ptr<Entry>> mSets; ///< Newest first; entries stay put, so `mCurrent` stays valid.
};

/// The characters chart's store, as files keep it.
using PWNavCharacterFilterSetManager = PWFilterSetManager<PWNavCharacterFilterSetHasher>;
inline constexpr std::string_view kInclusivityFilterSets = "InclusivityAnalysis";
