#include "platform/analytics/PWAnalytics.h"

#include "core/json/PWJSONDocument.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/PWSubject.h"
#include "core/messaging/messages/PWAnalyticsMessage.h"
#include "core/scheduling/PWClock.h"
#include "core/values/PWUUID.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/dialogs/PWUserLiason.h"
#include "platform/files/PWDirectory.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/net/PWIORequest.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWPreference.h"
#include "tables/PersonaNames.h"

#include <charconv>
#include <filesystem>

namespace {

constexpr char kIdentify[] = "$identify";
constexpr char kOnboardingExperience[] = "OnboardingExperience";
constexpr char kNewDocumentCreated[] = "New Document Created";
constexpr char kDocumentsCreatedTraits[] = R"({"$add":{"Documents Created":1}})";
constexpr char kErrorText[] = "error";
constexpr char kTimeoutSeconds[] = "30";
/// The service answers a batch in a line; anything longer is not its answer, and is not read.
constexpr char kMostAnswerBytes[] = "65536";
constexpr long long kMillisecondsPerSecond = 1000;
constexpr long long kSecondsPerDay = 86400;
constexpr std::size_t kApiKeyLength = 32;

/// The persona's answers in the order the daily report gives them, each told by the name of its answer.
struct OnboardingAnswer {
    const char* key;
    std::string_view (*name)(int);
};
constexpr std::array kOnboardingAnswers = {
    OnboardingAnswer{PWOnboardingPersonaKeys::kOnboardPWPreference, persona::ExperienceName},
    OnboardingAnswer{PWOnboardingPersonaKeys::kOnboardingFormat, persona::FormatName},
    OnboardingAnswer{PWOnboardingPersonaKeys::kOnboardWritingPreference, persona::ExperienceName}};

long long WallMilliseconds() {
    return PWClock::WallSeconds() * kMillisecondsPerSecond + PWClock::Now() % kMillisecondsPerSecond;
}

long long ParseMilliseconds(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// One random identifier for this computer's copy of the program, kept in the settings.
std::string GetDeviceId() {
    PWPreference preferences;
    std::string id = preferences.Get(PWAnalytics::kDeviceIdKey, std::string());
    if (PWUUID(id).IsNil()) {
        id = static_cast<std::string>(PWUUIDTools::CreateUUID());
        preferences.Save(PWAnalytics::kDeviceIdKey, id);
    }
    return id;
}

std::string PropertiesOf(const PWAnalyticsMessage& message) {
    PWJSONDocument properties;
    properties.SetMember("DocumentId", PWJSONValueType::String, message.GetDocumentID());
    properties.SetMember(message.GetPropertyKey(), PWJSONValueType::String, message.GetPropertyValue());
    return properties.ToString();
}

PWJSONDocument EventObject(const PWAnalyticsEvent& event) {
    using namespace analytics;
    PWJSONDocument object;
    object.SetMember("user_id", PWJSONValueType::String, event.Get(kUser));
    object.SetMember("device_id", PWJSONValueType::String, event.Get(kHardware));
    object.SetMember("event_type", PWJSONValueType::String, event.Get(kName));
    object.SetMember("version_name", PWJSONValueType::String, event.Get(kVersion));
    object.SetMember("time", PWJSONValueType::Int64, static_cast<std::int64_t>(ParseMilliseconds(event.Get(kNow))));
    if (const std::string properties = event.Get(kProperties); !properties.empty())
        object.SetMember("event_properties", PWJSONValueType::Object, properties);
    if (const std::string traits = event.Get(kTraits); !traits.empty())
        object.SetMember("user_properties", PWJSONValueType::Object, traits);
    object.SetMember("session_id", PWJSONValueType::String, event.Get(kSessionId));
    return object;
}

/// The service answers a batch with a JSON object; anything else came from somewhere that is not the service.
bool IsJsonObject(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{' && PWJSONDocument(text).IsValid();
}

/// What the writer is told of an upload that failed, in the status bar; empty for one that did not.
std::string DescribeFailure(const PWIORequestResult& result) {
    constexpr std::string_view kKept = "; the usage statistics are kept and will be sent later.";
    std::string_view what;
    if (result.code != PWIORequestStatus::kSuccess) {
        constexpr std::uint32_t kFirstHttpStatus = 100;
        constexpr std::uint32_t kLastHttpStatus = 999;
        switch (result.status) {
        case pw::net::kSecureFailure:
            what = "The analytics server's certificate is not trusted, so nothing was sent";
            break;
        case pw::net::kTimedOut:
            what = "The analytics server did not answer in time";
            break;
        case pw::net::kConnectionLost:
            what = "The analytics server's answer broke off";
            break;
        case pw::net::kResponseTooLarge:
            what = "The analytics server's answer was too large to read";
            break;
        case pw::net::kCancelled:
            return {};
        default:
            what = result.status >= kFirstHttpStatus && result.status <= kLastHttpStatus
                       ? "The analytics server refused the usage statistics"
                       : "The analytics server could not be reached";
            break;
        }
    } else if (result.text.empty()) {
        what = "The analytics server sent an empty answer";
    } else if (result.text.find(kErrorText) != std::string::npos) {
        what = "The analytics server refused the usage statistics";
    } else if (!IsJsonObject(result.text)) {
        what = "The analytics server's answer was not one it gives";
    } else {
        return {};
    }
    return std::string(what) + std::string(kKept);
}

} // namespace

PWAnalytics::PWAnalytics(std::size_t queueLimit) : mQueueLimit(queueLimit) {}

PWAnalytics::~PWAnalytics() {
    pw::Notifications().RemoveObserver(this);
}

void PWAnalytics::TrackEvent(const std::string& /*name*/, const std::string& /*category*/,
                             const std::string& /*properties*/) {}

const std::string& PWAnalytics::GetSessionId() {
    static const std::string session = std::to_string(WallMilliseconds());
    return session;
}

std::string PWAnalytics::GetUserIdentity() {
    // There are no accounts to sign in to, so the user is nobody in particular.
    PWJSONDocument identity;
    identity.SetMember("userId", PWJSONValueType::String, std::string());
    identity.SetMember("sessionId", PWJSONValueType::String, GetSessionId());
    return identity.ToString();
}

std::string PWAnalytics::GetFeatureSessionJson(const std::string& /*feature*/) {
    // Without accounts there is no record of a feature's own: the session is all there is.
    PWJSONDocument record;
    record.SetMember("sessionId", PWJSONValueType::String, GetSessionId());
    return record.ToString();
}

bool PWAnalytics::IsEnabled() {
    return PWPreference().Get(kOptInKey, false);
}

void PWAnalytics::SetOptIn(bool on) {
    PWPreference().Save(kOptInKey, on);
    UpdateTimer();
}

bool PWAnalytics::IsWellFormedKey(std::string_view key) {
    return key.size() == kApiKeyLength &&
           std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string PWAnalytics::GetEndpoint() {
    const PWPreference preferences;
    const std::string host = preferences.Get(kHostKey, std::string());
    if (!IsEnabled() || !pw::IsPlainHost(host) || !IsWellFormedKey(preferences.Get(kApiKeyKey, std::string())))
        return {};
    return "https://" + host + kPath;
}

void PWAnalytics::DeleteDataFilesWithPrefix() {
    const std::filesystem::path folder =
        std::filesystem::path(PWDirectoryFactory::GetInstance()->GetPenwickUserDataDirectory().GetFullPath()) / "Data";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().filename().string().starts_with("rui"))
            std::filesystem::remove(entry.path(), ignored);
    }
}

void PWAnalytics::Start() {
    pw::Notifications().RemoveObserver(this);
    pw::Notifications().AddObserver(this, notifications::kOnboardingPreferenceChanged);
    pw::Notifications().AddObserver(this, notifications::kWritingActivity);
    auto store = std::make_unique<PWAnalyticsDatabaseMgr>();
    mQueue.clear();
    // Read before the file is brought up to date, so that what an older version stored is read with the columns it
    // has: what they lack, such as the session, is completed as for a new event, not read as empty.
    for (PWAnalyticsEvent& event : store->LoadAll()) {
        FillDefaults(event);
        mLastNow = std::max(mLastNow, ParseMilliseconds(event.Get(analytics::kNow)));
        mQueue.push_back(std::move(event));
    }
    store->Initialize();
    mStore = std::move(store);
    UpdateTimer();
}

void PWAnalytics::UpdateTimer() {
    if (GetEndpoint().empty())
        mTimer.reset();
    else if (!mTimer)
        mTimer = PWPeriodicActionFactory::GetInstance()->CreateTimerInvoker(this, kUploadRate);
}

std::string PWAnalytics::NextNow() {
    // The time is an event's key: two events of one millisecond must not meet there.
    mLastNow = std::max(WallMilliseconds(), mLastNow + 1);
    return std::to_string(mLastNow);
}

void PWAnalytics::FillDefaults(PWAnalyticsEvent& event) {
    using namespace analytics;
    if (!event.Has(kNow))
        event.fields[kNow] = NextNow();
    // Without accounts the user is the device.
    if (!event.Has(kUser))
        event.fields[kUser] = GetDeviceId();
    if (!event.Has(kHardware))
        event.fields[kHardware] = GetDeviceId();
    if (!event.Has(kSessionId))
        event.fields[kSessionId] = GetSessionId();
    event.fields[kVersion] = kProgramVersion;
}

void PWAnalytics::Track(PWAnalyticsEvent event) {
    if (!IsEnabled())
        return;
    event.inBatch = false;
    FillDefaults(event);
    mQueue.push_back(event);
    if (mStore)
        mStore->Insert(event);
    DropOldest();
}

void PWAnalytics::DropOldest() {
    std::vector<PWAnalyticsEvent> dropped;
    for (auto event = mQueue.begin(); mQueue.size() > mQueueLimit && event != mQueue.end();) {
        if (event->inBatch) {
            ++event;
            continue;
        }
        dropped.push_back(*event);
        event = mQueue.erase(event);
    }
    if (mStore && !dropped.empty())
        mStore->RemoveAll(dropped);
}

void PWAnalytics::Notify(const PWNotification& notification) {
    if (!IsEnabled())
        return;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kWritingActivity)
        TrackWritingActivity(notification);
    else if (name == notifications::kOnboardingPreferenceChanged)
        TrackOnboardingChange(notification);
}

void PWAnalytics::TrackWritingActivity(const PWNotification& notification) {
    using namespace analytics;
    const auto* message = notification.GetMessageAs<PWAnalyticsMessage>();
    if (!message)
        return;
    const std::string name(notification.GetMessageName());
    const std::string properties = PropertiesOf(*message);
    for (PWAnalyticsEvent& event : mQueue) {
        if (event.Get(kName) == name && !message->GetEventID().empty() &&
            event.Get(kEventId) == message->GetEventID()) {
            event.fields[kProperties] = properties;
            if (mStore)
                mStore->UpdateField(event, kProperties, properties);
            return;
        }
    }
    PWAnalyticsEvent event;
    event.fields = {{kCategory, notification.GetSender() ? notification.GetSender()->GetName() : std::string()},
                    {kName, name},
                    {kEventId, message->GetEventID()},
                    {kProperties, properties}};
    if (message->GetPropertyKey() == kNewDocumentCreated)
        event.fields[kTraits] = kDocumentsCreatedTraits;
    Track(std::move(event));
}

void PWAnalytics::TrackOnboardingChange(const PWNotification& notification) {
    using namespace analytics;
    const auto* message = notification.GetMessageAs<PWAnalyticsMessage>();
    if (!message)
        return;
    const std::string category = notification.GetSender() ? notification.GetSender()->GetName() : std::string();
    const auto identify =
        std::ranges::find_if(mQueue, [](const PWAnalyticsEvent& event) { return event.Get(kName) == kIdentify; });
    if (identify == mQueue.end()) {
        Track({{{kCategory, category}, {kName, std::string(notification.GetMessageName())}}});
        PWJSONDocument traits;
        traits.SetMember(message->GetPropertyKey(), PWJSONValueType::String, message->GetPropertyValue());
        Track({{{kCategory, category}, {kName, kIdentify}, {kTraits, traits.ToString()}}});
        return;
    }
    PWJSONDocument traits(identify->Get(kTraits));
    if (!traits.IsValid())
        traits = PWJSONDocument();
    if (traits.HasMember(message->GetPropertyKey()))
        traits.SetExistingMember(message->GetPropertyKey(), PWJSONValueType::String, message->GetPropertyValue());
    else
        traits.SetMember(message->GetPropertyKey(), PWJSONValueType::String, message->GetPropertyValue());
    identify->fields[kTraits] = traits.ToString();
    if (mStore)
        mStore->UpdateField(*identify, kTraits, identify->fields[kTraits]);
}

bool PWAnalytics::IsEligible(const PWAnalyticsEvent& event) const {
    if (event.Get(analytics::kName) != kOnboardingExperience)
        return true;
    return ParseMilliseconds(event.Get(analytics::kNow)) / kMillisecondsPerSecond + kSecondsPerDay <
           PWClock::WallSeconds();
}

void PWAnalytics::PerformAction() {
    // The request runs the event loop while it waits, so the timer may come round again meanwhile.
    if (mUploading || mQueue.empty() || GetEndpoint().empty())
        return;
    PWJSONDocument batch;
    std::vector<PWAnalyticsEvent*> sent;
    for (PWAnalyticsEvent& event : mQueue) {
        if (!IsEligible(event))
            continue;
        if (std::ssize(sent) == kBatchSize)
            break;
        batch.AppendValue("events", EventObject(event));
        event.inBatch = true;
        sent.push_back(&event);
    }
    if (!sent.empty()) {
        mUploading = true;
        const bool accepted = Upload(batch.ToString());
        mUploading = false;
        // Once an attempt, in the status bar: the work is in the background and nothing is lost.
        if (!accepted && !mUploadFailure.empty())
            PWUserLiason::Get().ShowStatusText(mUploadFailure);
        if (accepted) {
            std::vector<PWAnalyticsEvent> removed;
            std::erase_if(mQueue, [&](const PWAnalyticsEvent& event) {
                if (event.inBatch)
                    removed.push_back(event);
                return event.inBatch;
            });
            if (mStore)
                mStore->RemoveAll(removed);
        } else {
            for (PWAnalyticsEvent& event : mQueue)
                event.inBatch = false;
        }
    }
    QueueDailyReport();
}

void PWAnalytics::QueueDailyReport() {
    using namespace analytics;
    if (std::ranges::any_of(mQueue,
                            [](const PWAnalyticsEvent& event) { return event.Get(kName) == kOnboardingExperience; }))
        return;
    Track({{{kName, kOnboardingExperience}}});
    const PWPreference preferences;
    PWJSONDocument traits;
    for (const OnboardingAnswer& answer : kOnboardingAnswers)
        traits.SetMember(answer.key, PWJSONValueType::String,
                         std::string(answer.name(preferences.Get(answer.key, std::int32_t{0}))));
    Track({{{kCategory, std::string()}, {kName, kIdentify}, {kTraits, traits.ToString()}}});
}

bool PWAnalytics::Upload(const std::string& batch) {
    mUploadFailure.clear();
    const std::string endpoint = GetEndpoint();
    const auto first = batch.find('[');
    const auto last = batch.rfind(']');
    if (endpoint.empty() || first == std::string::npos || last == std::string::npos || last < first)
        return false;
    const std::string key = PWPreference().Get(kApiKeyKey, std::string());
    // The key was checked to be hexadecimal digits, so it cannot change the body's shape.
    const std::string body = R"({"api_key": ")" + key + R"(","events":)" + batch.substr(first, last - first + 1) + "}";
    const PWIORequestResult result = PWIORequest().Post(
        {{pw::net::kUrl, endpoint},
         {pw::net::kHeaders, std::vector<std::string>{"Content-Type: application/json", "Accept: */*"}},
         {pw::net::kData, body},
         {pw::net::kTimeout, std::string(kTimeoutSeconds)},
         {pw::net::kMaxBytes, std::string(kMostAnswerBytes)}});
    mUploadFailure = DescribeFailure(result);
    return result.code == PWIORequestStatus::kSuccess && !result.text.empty() &&
           result.text.find(kErrorText) == std::string::npos && IsJsonObject(result.text);
}
