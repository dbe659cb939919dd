#include "core/values/PWUUID.h"

#include "core/PWImmortal.h"
#include "core/strings/Ascii.h"
#include "core/values/PWUUIDSequence.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <span>
#include <sys/random.h>
#include <system_error>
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

/// Counts the forks of the process, so that a child never hands out the random bytes that its parent holds too.
std::atomic<unsigned> sForks{0};

/// The system's random bytes, fetched some thousands at a time for each thread and each bit handed out once: a long
/// script gives each of its paragraphs an identity as it is read, and a call to the system for every one of them
/// took longer than reading the paragraph.
class RandomBytes {
public:
    void Fill(std::span<std::uint8_t> out) {
        if (mForks != sForks.load(std::memory_order_relaxed) || mNext + out.size() > mPool.size())
            Refill();
        const auto taken = std::span(mPool).subspan(mNext, out.size());
        std::ranges::copy(taken, out.begin());
        std::ranges::fill(taken, 0);
        mNext += out.size();
    }

private:
    void Refill() {
        static std::once_flag watching;
        std::call_once(watching, [] { pthread_atfork(nullptr, nullptr, [] { sForks.fetch_add(1); }); });
        mForks = sForks.load(std::memory_order_relaxed);
        for (std::size_t filled = 0; filled < mPool.size();) {
            const ssize_t got = getrandom(mPool.data() + filled, mPool.size() - filled, 0);
            if (got < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "getrandom");
            filled += got > 0 ? static_cast<std::size_t>(got) : 0;
        }
        mNext = 0;
    }

    static constexpr std::size_t kPoolSize = 4096;
    std::array<std::uint8_t, kPoolSize> mPool{};
    std::size_t mNext = kPoolSize;
    unsigned mForks = 0;
};

/// The version and variant of a random UUID.
constexpr std::size_t kVersionByte = 6;
constexpr std::uint8_t kVersionMask = 0x0F;
constexpr std::uint8_t kRandomVersion = 0x40;
constexpr std::size_t kVariantByte = 8;
constexpr std::uint8_t kVariantMask = 0x3F;
constexpr std::uint8_t kStandardVariant = 0x80;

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
    thread_local RandomBytes random;
    PWUUID::Bytes bytes{};
    if (!ScopedSequence::Fill(bytes))
        random.Fill(bytes);
    bytes[kVersionByte] = (bytes[kVersionByte] & kVersionMask) | kRandomVersion;
    bytes[kVariantByte] = (bytes[kVariantByte] & kVariantMask) | kStandardVariant;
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
