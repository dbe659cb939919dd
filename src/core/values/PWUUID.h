#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// A 128-bit identifier, nil by default. Identifiers sort as their text forms do.
class PWUUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr PWUUID() = default;
    constexpr explicit PWUUID(const Bytes& bytes) : mBytes(bytes) {}
    /// Nil unless the text holds an identifier.
    explicit PWUUID(std::string_view text);

    [[nodiscard]] constexpr bool IsNil() const { return mBytes == Bytes{}; }
    [[nodiscard]] constexpr const Bytes& GetBytes() const { return mBytes; }
    /// Lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
    [[nodiscard]] std::string ToString() const;
    operator std::string() const { return ToString(); }

    /// As the bytes compare, first to last; compared as two big-endian halves rather than by a call to compare
    /// memory, since maps and sorts of identifiers do little else.
    [[nodiscard]] constexpr std::strong_ordering operator<=>(const PWUUID& other) const {
        if (const auto high = Half(0) <=> other.Half(0); high != 0)
            return high;
        return Half(kHalf) <=> other.Half(kHalf);
    }
    constexpr bool operator==(const PWUUID&) const = default;

private:
    static constexpr std::size_t kHalf = 8;

    /// The eight bytes from `from` as one number, the first the most significant: one load and a byte swap.
    [[nodiscard]] constexpr std::uint64_t Half(std::size_t from) const {
        std::array<std::uint8_t, kHalf> bytes{};
        for (std::size_t at = 0; at < kHalf; ++at)
            bytes[at] = mBytes[from + at];
        const auto value = std::bit_cast<std::uint64_t>(bytes);
        if constexpr (std::endian::native == std::endian::little)
            return __builtin_bswap64(value);
        else
            return value;
    }

    Bytes mBytes{};
};

inline constexpr PWUUID kNilUUID;

template <>
struct std::hash<PWUUID> {
    std::size_t operator()(const PWUUID& id) const noexcept {
        return std::hash<std::string_view>()(
            {reinterpret_cast<const char*>(id.GetBytes().data()), sizeof(PWUUID::Bytes)});
    }
};

/// Makes and parses identifiers, and on request keeps a list of them so that an edit can be replayed with the same
/// ones. Safe on any thread.
namespace PWUUIDTools {

/// A random (version 4) identifier.
[[nodiscard]] PWUUID CreateUUID();
[[nodiscard]] PWUUID CreateTrackedUUID();
/// Leaves the target alone, and answers false, unless the text holds an identifier.
bool ParseUUID(std::string_view text, PWUUID& target, bool record = false);
void UUIDToString(const PWUUID& id, std::string& text);
[[nodiscard]] std::string UUIDToString(const PWUUID& id);

void SetTracking(bool on, bool clear);
[[nodiscard]] bool IsTracking();
/// Adds to the list while tracking is on.
void TrackUUID(const PWUUID& id);
[[nodiscard]] int GetTrackedUUIDCount();
/// Nil for an index outside the list.
[[nodiscard]] PWUUID GetTrackedUUID(int index);
void ClearTrackedUUIDs();

} // namespace PWUUIDTools
