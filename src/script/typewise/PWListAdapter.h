#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

/// A list of things that derive from `Base`, whatever their own class, walked by index.
template <typename Base>
class PWBaseListAdapter {
public:
    using Comparison = std::function<bool(const Base&, const Base&)>;

    virtual ~PWBaseListAdapter() = default;

    /// Before the entry at the index; the count appends.
    virtual void InsertAt(int index, const Base& entry) = 0;
    /// Nothing for an index that has no entry. Answers the index, which now holds the entry that followed.
    virtual int RemoveAt(int index) = 0;
    /// Null at or past the end; a negative index throws `std::out_of_range`.
    [[nodiscard]] virtual const Base* GetAt(int index) const = 0;
    [[nodiscard]] virtual Base* GetAt(int index) = 0;
    [[nodiscard]] virtual int GetCount() const = 0;
    /// Equal entries keep their order.
    virtual void Sort(const Comparison& isLess) = 0;
};

/// Such a view of somebody else's vector, which must outlive it. A `Base` that is no `Entry` is inserted as a new
/// `Entry` made from it.
template <typename Base, typename Entry>
class PWDerivedListAdapter final : public PWBaseListAdapter<Base> {
public:
    explicit PWDerivedListAdapter(std::vector<Entry>* entries) : mEntries(entries) {}

    void InsertAt(int index, const Base& entry) override {
        const auto* whole = dynamic_cast<const Entry*>(&entry);
        mEntries->insert(mEntries->begin() + std::clamp(index, 0, GetCount()), whole ? *whole : Entry(entry));
    }
    int RemoveAt(int index) override {
        if (index >= 0 && index < GetCount())
            mEntries->erase(mEntries->begin() + index);
        return index;
    }
    [[nodiscard]] const Base* GetAt(int index) const override { return Find(index); }
    [[nodiscard]] Base* GetAt(int index) override { return Find(index); }
    [[nodiscard]] int GetCount() const override { return static_cast<int>(mEntries->size()); }
    void Sort(const typename PWBaseListAdapter<Base>::Comparison& isLess) override {
        std::stable_sort(mEntries->begin(), mEntries->end(), isLess);
    }

private:
    [[nodiscard]] Entry* Find(int index) const {
        if (index < 0)
            throw std::out_of_range("invalid vector<T> subscript");
        return index < GetCount() ? &(*mEntries)[static_cast<std::size_t>(index)] : nullptr;
    }

    std::vector<Entry>* mEntries;
};
