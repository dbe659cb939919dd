#pragma once

#include "core/messaging/PWSubject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PWValueBase;

namespace notifications {

/// The sender is the value.
inline constexpr std::string_view kAttributeValueChanged = "PWAttributeValueChangeNotification";

} // namespace notifications

/// Hears of every change of the values that are attached to it, and by default posts kAttributeValueChanged.
class PWValueBaseDelegate {
public:
    virtual ~PWValueBaseDelegate() = default;

    virtual void ValueChanged(PWValueBase& value);
    [[nodiscard]] static std::weak_ptr<PWValueBaseDelegate> GetDefaultDelegate();
};

/// The observable value of an attribute, of whatever type.
class PWValueBase : public PWSubject {
public:
    [[nodiscard]] virtual std::string GetAsString() const = 0;
    virtual PWValueBase& SetFromString(const std::string& text) = 0;

    /// A value without a delegate changes silently.
    [[nodiscard]] const std::weak_ptr<PWValueBaseDelegate>& GetDelegateRef() const { return mDelegate; }
    void SetDelegate(std::weak_ptr<PWValueBaseDelegate> delegate) { mDelegate = std::move(delegate); }

    /// How many times any value of any item has been written or added, told or not. What was read from values
    /// still holds while this count stays where it was when they were read.
    [[nodiscard]] static std::uint64_t GetWriteCount() { return sWriteCount.load(std::memory_order_relaxed); }
    /// Counts a write: every change of a value, or of which values an item has, passes through here.
    static void NoteWrite() { sWriteCount.fetch_add(1, std::memory_order_relaxed); }
    /// How many of those writes were of a value that names other items: a list of ids, such as a connector's ends,
    /// or a principal. Which items name which still holds while this count stays where it was.
    [[nodiscard]] static std::uint64_t GetLinkWriteCount() {
        return sLinkWriteCount.load(std::memory_order_relaxed);
    }
    static void NoteLinkWrite() { sLinkWriteCount.fetch_add(1, std::memory_order_relaxed); }

protected:
    void NotifyChanged();

private:
    static inline std::atomic<std::uint64_t> sWriteCount = 0;
    static inline std::atomic<std::uint64_t> sLinkWriteCount = 0;
    std::weak_ptr<PWValueBaseDelegate> mDelegate = PWValueBaseDelegate::GetDefaultDelegate();
};
