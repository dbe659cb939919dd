#include "core/messaging/PWBufferedDispatcher.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWClearBufferedMessages.h"
#include "tables/SmallTables.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace notifications;

namespace {

constexpr double kPostsPerSecond = 5;

enum class Reaction { BufferUrgently, Buffer, BufferChange, BufferLayout, BufferPaneLayout, SkipNextChange };

struct Rule {
    std::string_view received;
    Reaction reaction;
    std::string_view posted = {};
};

constexpr auto kRules = std::to_array<Rule>({
    {kSelectionDidChange, Reaction::BufferUrgently, kBufferedSelectionChanged},
    {kSelectedSceneChanged, Reaction::BufferUrgently, kBufferedSelectedSceneChanged},
    {kGeneralRefreshNavigator, Reaction::Buffer, kBufferedRefreshNavigator},
    {kBoardZoomChanged, Reaction::Buffer, kBufferedBoardZoomChanged},
    {kTextChanged, Reaction::BufferChange, kBufferedTextChanged},
    {kScriptChanged, Reaction::BufferChange, kBufferedScriptChanged},
    {kDocumentWasPaginated, Reaction::BufferLayout, kBufferedDocumentWasPaginated},
    {kCheckMaxScroll, Reaction::BufferLayout, kBufferedDocumentWasPaginated},
    {kActiveDocumentWasMarkedDirty, Reaction::BufferLayout, kBufferedDocumentWasPaginated},
    {kSwitchPanelType, Reaction::BufferPaneLayout, kBufferedDocumentWasPaginated},
    {kSelectScriptNote, Reaction::SkipNextChange},
});

} // namespace

PWBufferedDispatcher::PWBufferedDispatcher(const PWActiveScriptSource& activeScript)
    : mActiveScript(activeScript),
      mInvoker(PWPeriodicActionFactory::GetInstance()->CreatePeriodicIdleInvoker(this, kPostsPerSecond)) {
    for (const Rule& rule : kRules)
        pw::Notifications().AddObserver(this, rule.received);
    for (const std::string_view name : kBufferPurgingNotifications)
        pw::Notifications().AddObserver(this, name);
    pw::Notifications().AddObserver(this, kClearBufferedMessages);
}

void PWBufferedDispatcher::Notify(const PWNotification& notification) {
    if (const auto* clear = notification.GetMessageAs<PWClearBufferedMessages>()) {
        RemoveMessagesNamed(clear->GetNames(), clear->GetSender());
        return;
    }
    const std::string_view name = notification.GetMessageName();
    const PWSubject* sender = notification.GetSender();
    if (IsOneOf(name, kBufferPurgingNotifications))
        RemoveMessagesFromSender(sender);
    // The sender is dying, so the pass that is under way must not mention it either.
    if (name == kClearAllNotifications)
        mPosting.remove_if([sender](const Entry& entry) { return entry.sender == sender; });

    const auto rule = std::ranges::find(kRules, name, &Rule::received);
    if (rule == kRules.end())
        return;

    switch (rule->reaction) {
    case Reaction::BufferUrgently:
    case Reaction::Buffer:
        BufferNotification(rule->posted, sender, rule->reaction == Reaction::BufferUrgently);
        break;
    case Reaction::BufferChange:
        if (mActiveScript.IsFromActiveScript(sender) && !std::exchange(mSkipNextChange, false))
            BufferNotification(rule->posted, sender, false);
        break;
    case Reaction::BufferLayout:
        if (!mSkipNextChange && mActiveScript.IsFromActiveScript(sender))
            BufferNotification(rule->posted, sender, false);
        break;
    case Reaction::BufferPaneLayout:
        if (const PWSubject* script = mActiveScript.FindActiveScriptShownBy(sender); script && !mSkipNextChange)
            BufferNotification(rule->posted, script, false);
        break;
    case Reaction::SkipNextChange:
        mSkipNextChange = true;
        break;
    }
}

void PWBufferedDispatcher::BufferNotification(std::string_view name, const PWSubject* sender, bool urgent) {
    const bool anySender = name == kBufferedDocumentWasPaginated;
    const auto waiting = std::ranges::find_if(
        mBuffer, [&](const Entry& entry) { return entry.name == name && (anySender || entry.sender == sender); });
    if (waiting != mBuffer.end()) {
        if (anySender || waiting->urgent || !urgent)
            return;
        mBuffer.erase(waiting);
    }
    mBuffer.push_back({std::string(name), sender, urgent});
}

void PWBufferedDispatcher::RemoveMessagesFromSender(const PWSubject* sender) {
    mBuffer.remove_if([sender](const Entry& entry) { return !sender || entry.sender == sender; });
}

void PWBufferedDispatcher::RemoveMessagesNamed(const std::unordered_set<std::string>& names, const PWSubject* sender) {
    mBuffer.remove_if([&](const Entry& entry) {
        return sender && entry.sender == sender && (names.empty() || names.contains(entry.name));
    });
}

bool PWBufferedDispatcher::WantsIdleTime() const {
    return !mBuffer.empty() && (std::ranges::any_of(mBuffer, &Entry::urgent) || !mActiveScript.IsActiveScriptBusy());
}

void PWBufferedDispatcher::PerformAction() {
    if (!WantsIdleTime())
        return;
    mPosting.splice(mPosting.end(), mBuffer);
    const PWScopedHandler dropTheRest([this] { mPosting.clear(); });
    while (!mPosting.empty()) {
        const Entry entry = std::move(mPosting.front());
        mPosting.pop_front();
        pw::Notifications().PostNotification(PWGenericMessage(entry.name), entry.sender);
    }
}
