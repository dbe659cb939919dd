#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

/// A list of things that derive from `Base`, whatever their own class.
template <typename Base>
class PWBaseListAdapter {
public:
    using Comparison = std::function<bool(const Base&, const Base&)>;

    virtual ~PWBaseListAdapter() = default;

    [[nodiscard]] virtual std::size_t Size() const = 0;
    /// Null past the end.
    [[nodiscard]] virtual Base* At(std::size_t index) const = 0;
    /// An index past the end appends.
    virtual void Insert(std::size_t index, const Base& entry) = 0;
    virtual void Remove(std::size_t index) = 0;
    /// Equal entries keep their order.
    virtual void Sort(const Comparison& isLess) = 0;
};

/// Such a view of somebody else's vector, which it does not outlive. A plain `Base` is inserted as a new `Entry`.
template <typename Base, typename Entry>
class PWDerivedListAdapter final : public PWBaseListAdapter<Base> {
public:
    explicit PWDerivedListAdapter(std::vector<Entry>* entries) : mEntries(entries) {}

    [[nodiscard]] std::size_t Size() const override { return mEntries->size(); }
    [[nodiscard]] Base* At(std::size_t index) const override { return index < Size() ? &(*mEntries)[index] : nullptr; }

    void Insert(std::size_t index, const Base& entry) override {
        const auto* whole = dynamic_cast<const Entry*>(&entry);
        mEntries->insert(mEntries->begin() + std::min(index, Size()), whole ? *whole : Entry(entry));
    }
    void Remove(std::size_t index) override {
        if (index < Size())
            mEntries->erase(mEntries->begin() + index);
    }
    void Sort(const typename PWBaseListAdapter<Base>::Comparison& isLess) override {
        std::stable_sort(mEntries->begin(), mEntries->end(), isLess);
    }

private:
    std::vector<Entry>* mEntries;
};
