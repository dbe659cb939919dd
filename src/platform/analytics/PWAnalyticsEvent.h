#pragma once

#include <map>
#include <string>

/// One usage event: its fields by name, and whether the batch being sent holds it.
struct PWAnalyticsEvent {
    std::map<std::string, std::string, std::less<>> fields;
    bool inBatch = false;

    [[nodiscard]] std::string Get(std::string_view name) const {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    }
    [[nodiscard]] bool Has(std::string_view name) const { return fields.contains(name); }
};

namespace analytics {

// The fields of an event; all but the last are stored.
inline constexpr char kNow[] = "Now";
inline constexpr char kCategory[] = "Category";
inline constexpr char kName[] = "Name";
inline constexpr char kUser[] = "User";
inline constexpr char kHardware[] = "Hardware";
inline constexpr char kProperties[] = "Properties";
inline constexpr char kTraits[] = "Traits";
inline constexpr char kSessionId[] = "SessionId";
inline constexpr char kVersion[] = "PWVersion";
inline constexpr char kEventId[] = "eventId";

} // namespace analytics

/// Where queued events outlive the program.
class PWLocalStoreImp {
public:
    virtual ~PWLocalStoreImp() = default;

    virtual void Insert(const PWAnalyticsEvent& event) = 0;
    virtual void UpdateField(const PWAnalyticsEvent& event, const std::string& column, const std::string& text) = 0;
    virtual void Remove(const PWAnalyticsEvent& event) = 0;
    /// Every stored event, oldest first.
    [[nodiscard]] virtual std::vector<PWAnalyticsEvent> LoadAll() = 0;
    /// Removes several in one go, all or none.
    virtual bool RemoveAll(const std::vector<PWAnalyticsEvent>& events) = 0;
};
