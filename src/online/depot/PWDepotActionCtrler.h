#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace notifications {
/// Carries a Depot action link, as its data, from the desktop to the controller.
inline constexpr std::string_view kDepotActionRequested = "Depot action requested";
} // namespace notifications

struct PWDepotActionResult {
    bool success = false;
    std::int32_t code = 0;
    std::string message;

    bool operator==(const PWDepotActionResult&) const = default;
};

/// The cloud-document service's page, opened in the writer's browser, and the action links that it sends back
/// ("penwick://depot/ACTION/DOCUMENT"). A link is honoured only after the page was opened in this session.
class PWDepotActionCtrler : public PWObserver, public PWSubject, public PWAbstractSingleton<PWDepotActionCtrler> {
public:
    using Parameters = std::unordered_map<std::string, std::string>;

    /// The service's origin ("https://host:port"), empty until the user sets it.
    static constexpr char kAddressKey[] = "web.depot.address";
    static constexpr char kPagePath[] = "/embed/depot";
    static constexpr char kLinkPrefix[] = "penwick://depot";
    static constexpr char kDocumentIdKey[] = "docID";
    static constexpr int kUnsupportedAction = 6;
    static constexpr std::int32_t kUnsupportedCode = 5;

    PWDepotActionCtrler();
    ~PWDepotActionCtrler() override;
    PWDepotActionCtrler(const PWDepotActionCtrler&) = delete;
    PWDepotActionCtrler& operator=(const PWDepotActionCtrler&) = delete;

    /// Empty while the address is unset or is no https origin.
    [[nodiscard]] static std::string GetPageURL();
    /// Hands the page to the browser; nothing without an address.
    void ShowDepotWindow();
    [[nodiscard]] bool WasPageOpened() const { return mPageOpened; }

    void Notify(const PWNotification& notification) override;

    PWDepotActionResult HandleAction(const std::string& link);
    /// The action's index, 0 to 5, or kUnsupportedAction; sets "docID" when the link names a document.
    [[nodiscard]] int ParseActionURL(const std::string& link, Parameters& parameters) const;

    PWDepotActionResult HandleOpen(const Parameters& parameters);
    PWDepotActionResult HandleOpenOnWeb(const Parameters& parameters);
    PWDepotActionResult HandleMoveToTrash(const Parameters& parameters);
    PWDepotActionResult HandleRename(const Parameters& parameters);
    PWDepotActionResult HandleDownload(const Parameters& parameters);
    PWDepotActionResult HandleManage(const Parameters& parameters);

private:
    void RegisterForNotifications();
    /// What each action does is the service's to define; for now each says its name.
    PWDepotActionResult Report(const char* handlerName) const;

    std::map<std::string, int, std::less<>> mActions;
    bool mShowActionMessages = false;
    bool mPageOpened = false;
};
