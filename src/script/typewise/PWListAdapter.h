#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

/// A list of things that derive from `Base`, whatever their own class, walked by positions.
template <typename Base>
class PWBaseListAdapter {
public:
    using Comparison = std::function<bool(const Base&, const Base&)>;

    /// A place in one list. The end position of a list is {its count, the list}.
    struct Position {
        int index = 0;
        const PWBaseListAdapter* adapter = nullptr;

        friend bool operator==(const Position&, const Position&) = default;
    };

    virtual ~PWBaseListAdapter() = default;

    [[nodiscard]] Position Begin() const { return {0, this}; }
    [[nodiscard]] Position End() const { return {GetCount(), this}; }

    /// Before the position's entry; the end position appends.
    virtual void InsertAt(const Position& position, const Base& entry) = 0;
    /// Returns the same position, which now holds the entry that followed.
    virtual Position RemoveAt(const Position& position) = 0;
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
    using Position = typename PWBaseListAdapter<Base>::Position;

    explicit PWDerivedListAdapter(std::vector<Entry>* entries) : mEntries(entries) {}

    void InsertAt(const Position& position, const Base& entry) override {
        const auto index = std::clamp(position.index, 0, GetCount());
        const auto* whole = dynamic_cast<const Entry*>(&entry);
        mEntries->insert(mEntries->begin() + index, whole ? *whole : Entry(entry));
    }
    Position RemoveAt(const Position& position) override {
        if (position.index >= 0 && position.index < GetCount())
            mEntries->erase(mEntries->begin() + position.index);
        return position;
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
