#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "platform/analytics/PWAnalyticsEvent.h"

#include <list>
#include <memory>
#include <string>

/// Usage events, recorded only while the writer has opted in, kept across restarts and sent in batches of at most
/// 100 every ten minutes to the analytics server that the settings name. Nothing is sent, and no timer runs, unless
/// the writer opted in and both the server and a well-formed key are set. Events carry no script text, names or
/// paths: a script is known by its identifier alone. For the UI thread.
class PWAnalytics : public PWObserver, public PWPeriodicAction, public PWAbstractSingleton<PWAnalytics> {
public:
    static constexpr int kBatchSize = 100;
    static constexpr std::size_t kMaxQueued = 10000;
    static constexpr double kUploadRate = 1.0 / 600;
    static constexpr char kProgramVersion[] = "13.3.1 Build 110.2";
    static constexpr char kOptInKey[] = "OptIn";
    static constexpr char kHostKey[] = "analytics.host";
    static constexpr char kApiKeyKey[] = "analytics.apiKey";
    static constexpr char kDeviceIdKey[] = "analytics.deviceId";
    static constexpr char kPath[] = "/2/httpapi";

    /// At most that many events wait; beyond, the oldest go.
    explicit PWAnalytics(std::size_t queueLimit = kMaxQueued);
    ~PWAnalytics() override;

    /// Does nothing: the many places that report an event name it for a service that is not kept.
    static void TrackEvent(const std::string& name, const std::string& category, const std::string& properties = {});

    /// Loads the stored queue, opens the store and starts the timer if sending is possible.
    void Start();
    [[nodiscard]] static bool IsEnabled();
    void SetOptIn(bool on);
    void ToggleOptIn() { SetOptIn(!IsEnabled()); }
    /// Queues the event, completed, when the writer has opted in.
    void Track(PWAnalyticsEvent event);
    void Notify(const PWNotification& notification) override;
    /// Sends one batch.
    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override { return false; }

    [[nodiscard]] static const std::string& GetSessionId();
    /// Who asks a service for something, as JSON: "userId", the signed-in account's identifier, and "sessionId".
    [[nodiscard]] static std::string GetUserIdentity();
    /// A feature's session record for a service, with the session's identifier added.
    [[nodiscard]] static std::string GetFeatureSessionJson(const std::string& feature);
    /// Removes what an earlier version left in the data folder under names beginning "rui".
    static void DeleteDataFilesWithPrefix();
    /// The server's address for a batch, empty unless the settings make sending possible.
    [[nodiscard]] static std::string GetEndpoint();
    [[nodiscard]] static bool IsWellFormedKey(std::string_view key);

    [[nodiscard]] const std::list<PWAnalyticsEvent>& GetQueue() const { return mQueue; }
    /// False when the batch was not sent, or not accepted; then everything stays queued. An answer that is not the
    /// service's JSON object is not taken for acceptance.
    bool Upload(const std::string& batch);

private:
    void FillDefaults(PWAnalyticsEvent& event);
    void TrackWritingActivity(const PWNotification& notification);
    void TrackOnboardingChange(const PWNotification& notification);
    void QueueDailyReport();
    [[nodiscard]] bool IsEligible(const PWAnalyticsEvent& event) const;
    [[nodiscard]] std::string NextNow();
    void UpdateTimer();
    void DropOldest();

    std::unique_ptr<PWPeriodicActionInvoker> mTimer;
    std::list<PWAnalyticsEvent> mQueue;
    std::unique_ptr<PWLocalStoreImp> mStore;
    std::size_t mQueueLimit;
    long long mLastNow = 0;
    bool mUploading = false;
    /// Why the last upload failed, as the writer is told it; empty when it did not, or was never sent.
    std::string mUploadFailure;
};
