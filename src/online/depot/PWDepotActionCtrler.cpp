#include "online/depot/PWDepotActionCtrler.h"

#include "core/messaging/PWNotificationCenter.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWPreference.h"

#include <array>
#include <memory>

namespace {

using Handler = PWDepotActionResult (PWDepotActionCtrler::*)(const PWDepotActionCtrler::Parameters&);

struct Action {
    const char* name;
    Handler handler;
};

// In the order of their indexes.
const std::array kActions = {
    Action{"open", &PWDepotActionCtrler::HandleOpen},         Action{"web", &PWDepotActionCtrler::HandleOpenOnWeb},
    Action{"trash", &PWDepotActionCtrler::HandleMoveToTrash}, Action{"rename", &PWDepotActionCtrler::HandleRename},
    Action{"download", &PWDepotActionCtrler::HandleDownload}, Action{"manage", &PWDepotActionCtrler::HandleManage},
};

constexpr char kHost[] = "depot";
constexpr char kSecureScheme[] = "https://";

std::vector<std::string_view> SplitPath(std::string_view rest) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t slash = std::min(rest.find('/', start), rest.size());
        if (slash > start)
            segments.push_back(rest.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

} // namespace

PWDepotActionCtrler::PWDepotActionCtrler() {
    for (std::size_t index = 0; index < kActions.size(); ++index)
        mActions.emplace(kActions[index].name, static_cast<int>(index));
    RegisterForNotifications();
    mShowActionMessages = true;
}

PWDepotActionCtrler::~PWDepotActionCtrler() {
    pw::Notifications().RemoveObserver(this);
}

void PWDepotActionCtrler::RegisterForNotifications() {
    pw::Notifications().AddObserver(this, notifications::kDepotActionRequested);
}

std::string PWDepotActionCtrler::GetPageURL() {
    const std::string address = PWPreference().Get(kAddressKey, std::string());
    if (!address.starts_with(kSecureScheme) || !pw::IsPlainHost(std::string_view(address).substr(8)))
        return {};
    return address + kPagePath;
}

void PWDepotActionCtrler::ShowDepotWindow() {
    const std::string url = GetPageURL();
    if (url.empty())
        return;
    mPageOpened = true;
    PWInternetCommandHandler::OpenURL(url);
}

void PWDepotActionCtrler::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() != notifications::kDepotActionRequested)
        return;
    const std::string link = notification.GetMessageData();
    // Only a page that the writer opened in this session may ask the program to act.
    if (!mPageOpened) {
        PWDialogFactory::Message("Penwick could not follow this link.", link, DialogChoices::OK, kWarningDialogType);
        return;
    }
    static_cast<void>(HandleAction(link));
}

PWDepotActionResult PWDepotActionCtrler::HandleAction(const std::string& link) {
    Parameters parameters;
    const int index = ParseActionURL(link, parameters);
    if (index < 0 || index >= static_cast<int>(kActions.size()))
        return {false, kUnsupportedCode, "Unsupported Depot action"};
    return (this->*kActions[index].handler)(parameters);
}

int PWDepotActionCtrler::ParseActionURL(const std::string& link, Parameters& parameters) const {
    if (!link.starts_with(kLinkPrefix))
        return kUnsupportedAction;
    const std::vector<std::string_view> segments = SplitPath(std::string_view(link).substr(link.find("://") + 3));
    // "penwick://depotx/open/1" shares the prefix, but not the host.
    if (segments.size() < 2 || segments[0] != kHost)
        return kUnsupportedAction;
    if (segments.size() >= 3)
        parameters[kDocumentIdKey] = std::string(segments[2]);
    const auto found = mActions.find(segments[1]);
    return found == mActions.end() ? kUnsupportedAction : found->second;
}

PWDepotActionResult PWDepotActionCtrler::Report(const char* handlerName) const {
    if (mShowActionMessages)
        PWDialogFactory::Message(handlerName, {}, DialogChoices::OK, kInformationDialogType);
    return {true, 0, handlerName};
}

PWDepotActionResult PWDepotActionCtrler::HandleOpen(const Parameters& /*parameters*/) {
    return Report("HandleOpen");
}

PWDepotActionResult PWDepotActionCtrler::HandleOpenOnWeb(const Parameters& /*parameters*/) {
    return Report("HandleOpenOnWeb");
}

PWDepotActionResult PWDepotActionCtrler::HandleMoveToTrash(const Parameters& /*parameters*/) {
    return Report("HandleMoveToTrash");
}

PWDepotActionResult PWDepotActionCtrler::HandleRename(const Parameters& /*parameters*/) {
    return Report("HandleRename");
}

PWDepotActionResult PWDepotActionCtrler::HandleDownload(const Parameters& /*parameters*/) {
    return Report("HandleDownload");
}

PWDepotActionResult PWDepotActionCtrler::HandleManage(const Parameters& /*parameters*/) {
    return Report("HandleManage");
}
