#pragma once

#include <type_traits>

namespace textengine {

/// A set of the single-bit enumerators of `Enum`.
template <typename Enum>
class Flags {
public:
    using Bits = std::underlying_type_t<Enum>;

    constexpr Flags() = default;
    constexpr Flags(Enum flag) : mBits(static_cast<Bits>(flag)) {}

    [[nodiscard]] static constexpr Flags FromBits(Bits bits) { return static_cast<Enum>(bits); }
    [[nodiscard]] constexpr Bits ToBits() const { return mBits; }

    /// Whether any of the given flags is set.
    [[nodiscard]] constexpr bool Has(Flags flags) const { return (mBits & flags.mBits) != 0; }
    [[nodiscard]] constexpr bool HasAll(Flags flags) const { return (mBits & flags.mBits) == flags.mBits; }
    [[nodiscard]] constexpr bool Any() const { return mBits != 0; }

    constexpr void Set(Flags flags, bool on = true) { *this = on ? *this | flags : Without(flags); }
    constexpr void Clear(Flags flags) { *this = Without(flags); }
    [[nodiscard]] constexpr Flags Without(Flags flags) const { return Of(mBits & ~flags.mBits); }

    constexpr Flags& operator|=(Flags flags) { return *this = *this | flags; }
    friend constexpr Flags operator|(Flags a, Flags b) { return Of(a.mBits | b.mBits); }
    friend constexpr Flags operator&(Flags a, Flags b) { return Of(a.mBits & b.mBits); }
    friend constexpr Flags operator^(Flags a, Flags b) { return Of(a.mBits ^ b.mBits); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    static constexpr Flags Of(auto promoted) { return FromBits(static_cast<Bits>(promoted)); }

    Bits mBits = 0;
};

/// Specialise as true to let two enumerators be joined with `|`.
template <typename Enum>
inline constexpr bool kIsFlagEnum = false;

template <typename Enum>
    requires kIsFlagEnum<Enum>
constexpr Flags<Enum> operator|(Enum a, Enum b) {
    return Flags<Enum>(a) | Flags<Enum>(b);
}

/// Sets or clears one flag for a scope, then puts it back as it was.
template <typename Enum>
class ScopedFlag {
public:
    ScopedFlag(Flags<Enum>& flags, Enum flag, bool on = true) : mFlags(flags), mFlag(flag), mWasOn(flags.Has(flag)) {
        mFlags.Set(mFlag, on);
    }
    ~ScopedFlag() { mFlags.Set(mFlag, mWasOn); }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    Flags<Enum>& mFlags;
    Enum mFlag;
    bool mWasOn;
};

} // namespace textengine
