#pragma once

#include "core/geometry/PWGenericRange.h"

#include <memory>

class PWRangeSpecAccessor;
class PWTextPosition;

/// Describes a stretch of a text, which the text turns into offsets at the moment it is used.
/// This base holds fixed offsets or a position; RangeSpecs.h has the rest of the family.
/// Specifications never change once made. Pass them by reference, and keep one with Clone.
class PWRangeSpec {
public:
    /// No range.
    PWRangeSpec() = default;
    PWRangeSpec(const PWGenericRange<int>& range) : mRange(range) {}
    PWRangeSpec(int start, int end) : mRange(start, end) {}
    /// The empty range at an offset.
    explicit PWRangeSpec(int offset) : mRange(offset, offset) {}
    /// The empty range at a position.
    PWRangeSpec(const PWTextPosition& position);
    virtual ~PWRangeSpec() = default;

    [[nodiscard]] virtual PWGenericRange<int> Resolve(const PWRangeSpecAccessor& text) const;
    [[nodiscard]] virtual std::unique_ptr<PWRangeSpec> Clone() const { return std::make_unique<PWRangeSpec>(*this); }

private:
    PWGenericRange<int> mRange;
    std::shared_ptr<const PWTextPosition> mPosition;
};

/// A specification that derives its range from that of another, of which it keeps a clone.
class PWNestedRangeSpec : public PWRangeSpec {
public:
    explicit PWNestedRangeSpec(const PWRangeSpec& inner) : mInner(inner.Clone()) {}

protected:
    [[nodiscard]] PWGenericRange<int> ResolveInner(const PWRangeSpecAccessor& text) const {
        return mInner->Resolve(text);
    }

private:
    std::shared_ptr<const PWRangeSpec> mInner;
};

/// Gives a kind of specification its Clone. Derive new kinds through this, so that nesting never slices them.
template <typename Derived, typename Base = PWRangeSpec>
class PWClonedRangeSpec : public Base {
public:
    using Base::Base;

    [[nodiscard]] std::unique_ptr<PWRangeSpec> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
