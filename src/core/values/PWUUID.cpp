#include "core/values/PWUUID.h"

#include "core/PWImmortal.h"
#include "core/strings/Ascii.h"

#include <boost/uuid/random_generator.hpp>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace {

/// The text form, with an x for each hexadecimal digit.
constexpr std::string_view kLayout = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr int kRadix = 16;

/// White space may stand anywhere, and whatever follows the last digit is ignored.
std::optional<PWUUID> Parse(std::string_view text) {
    PWUUID::Bytes bytes{};
    std::size_t digits = 0;
    auto next = text.begin();
    for (const char expected : kLayout) {
        next = std::find_if_not(next, text.end(), ascii::IsSpace);
        if (next == text.end())
            return std::nullopt;
        const char found = *next++;
        if (const auto value = ascii::HexValue(found); value && expected != '-') {
            std::uint8_t& byte = bytes[digits++ / 2];
            byte = static_cast<std::uint8_t>(byte * kRadix + *value);
        } else if (expected != '-' || found != '-') {
            return std::nullopt;
        }
    }
    return PWUUID(bytes);
}

struct Tracking {
    std::mutex mutex;
    bool on = false;
    std::vector<PWUUID> recorded;
};

template <typename Action>
auto WithTracking(Action action) {
    auto& tracking = pw::Immortal<Tracking>();
    const std::lock_guard lock(tracking.mutex);
    return action(tracking);
}

} // namespace

PWUUID::PWUUID(std::string_view text) : PWUUID(Parse(text).value_or(kNilUUID)) {}

std::string PWUUID::ToString() const {
    std::string text(kLayout);
    std::size_t digits = 0;
    for (char& place : text) {
        if (place == '-')
            continue;
        const std::uint8_t byte = mBytes[digits / 2];
        place = kHexDigits[digits++ % 2 == 0 ? byte / kRadix : byte % kRadix];
    }
    return text;
}

namespace PWUUIDTools {

PWUUID CreateUUID() {
    PWUUID::Bytes bytes{};
    std::ranges::copy(boost::uuids::random_generator()(), bytes.begin());
    return PWUUID(bytes);
}

PWUUID CreateTrackedUUID() {
    const PWUUID id = CreateUUID();
    TrackUUID(id);
    return id;
}

bool ParseUUID(std::string_view text, PWUUID& target, bool record) {
    const auto parsed = Parse(text);
    target = parsed.value_or(target);
    if (record)
        TrackUUID(target);
    return parsed.has_value();
}

void UUIDToString(const PWUUID& id, std::string& text) {
    text = id.ToString();
}

std::string UUIDToString(const PWUUID& id) {
    return id.ToString();
}

void SetTracking(bool on, bool clear) {
    WithTracking([&](Tracking& tracking) {
        tracking.on = on;
        if (clear)
            tracking.recorded.clear();
    });
}

bool IsTracking() {
    return WithTracking([](Tracking& tracking) { return tracking.on; });
}

void TrackUUID(const PWUUID& id) {
    WithTracking([&](Tracking& tracking) {
        if (tracking.on)
            tracking.recorded.push_back(id);
    });
}

int GetTrackedUUIDCount() {
    return WithTracking([](Tracking& tracking) { return static_cast<int>(tracking.recorded.size()); });
}

PWUUID GetTrackedUUID(int index) {
    return WithTracking([&](Tracking& tracking) {
        return index >= 0 && index < std::ssize(tracking.recorded) ? tracking.recorded[index] : kNilUUID;
    });
}

void ClearTrackedUUIDs() {
    WithTracking([](Tracking& tracking) { tracking.recorded.clear(); });
}

} // namespace PWUUIDTools
