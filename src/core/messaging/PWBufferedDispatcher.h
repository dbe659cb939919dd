#pragma once

#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWPeriodicAction.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_set>

class PWSubject;

/// What the buffered dispatcher needs to know about the script in front. The application answers.
class PWActiveScriptSource {
public:
    virtual ~PWActiveScriptSource() = default;

    /// Whether the sender is the active script or that script's text.
    [[nodiscard]] virtual bool IsFromActiveScript(const PWSubject* sender) const = 0;
    /// The active script, if the sender is a script pane that shows it; else null.
    [[nodiscard]] virtual const PWSubject* FindActiveScriptShownBy(const PWSubject* sender) const = 0;
    /// Whether its scene list waits to be rebuilt, or it holds notifications back.
    [[nodiscard]] virtual bool IsActiveScriptBusy() const = 0;
};

/// Folds the notifications that every keystroke posts into "Buffered" ones, which go out in idle time,
/// five times a second at most. One waits for each name and sender.
class PWBufferedDispatcher final : public PWPeriodicAction, public PWObserver {
public:
    /// `activeScript` outlives the dispatcher.
    explicit PWBufferedDispatcher(const PWActiveScriptSource& activeScript);

    /// An urgent entry goes out, and takes all the others along, even while the active script is busy.
    void BufferNotification(std::string_view name, const PWSubject* sender, bool urgent);
    /// A null sender empties the buffer.
    void RemoveMessagesFromSender(const PWSubject* sender);
    /// No names stands for all of the sender's.
    void RemoveMessagesNamed(const std::unordered_set<std::string>& names, const PWSubject* sender);

    void Notify(const PWNotification& notification) override;
    [[nodiscard]] bool WantsIdleTime() const override;
    void PerformAction() override;

private:
    struct Entry {
        std::string name;
        const PWSubject* sender;
        bool urgent;
    };

    const PWActiveScriptSource& mActiveScript;
    std::list<Entry> mBuffer;
    std::list<Entry> mPosting;
    /// Selecting a script note reports a change that is none.
    bool mSkipNextChange = false;
    std::unique_ptr<PWPeriodicActionInvoker> mInvoker;
};
