#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace textengine {

/// A choice among the fields of a record: those to apply, or those that are the same throughout a range.
/// `Field` ends with the enumerator `Count`.
template <typename Field>
class FieldMask {
public:
    constexpr FieldMask() = default;
    FieldMask(std::initializer_list<Field> fields) {
        for (Field field : fields) {
            Set(field);
        }
    }

    [[nodiscard]] static FieldMask All() {
        FieldMask mask;
        mask.mBits.set();
        return mask;
    }

    [[nodiscard]] bool Has(Field field) const { return mBits[static_cast<std::size_t>(field)]; }
    [[nodiscard]] bool Any() const { return mBits.any(); }

    FieldMask& Set(Field field, bool on = true) {
        mBits[static_cast<std::size_t>(field)] = on;
        return *this;
    }
    FieldMask& Clear(Field field) { return Set(field, false); }

    [[nodiscard]] FieldMask Without(FieldMask other) const { return other.Assign(mBits & ~other.mBits); }
    FieldMask& operator&=(const FieldMask& other) { return Assign(mBits & other.mBits); }
    FieldMask& operator|=(const FieldMask& other) { return Assign(mBits | other.mBits); }
    friend bool operator==(const FieldMask&, const FieldMask&) = default;

private:
    using Bits = std::bitset<static_cast<std::size_t>(Field::Count)>;

    FieldMask& Assign(const Bits& bits) {
        mBits = bits;
        return *this;
    }

    Bits mBits;
};

/// The format of a range: the record of its first run, and the fields in which every run agrees with it.
template <typename Record, typename Mask>
struct RangeFormat {
    Record record;
    Mask mask;
};

} // namespace textengine
