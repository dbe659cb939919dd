#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class PWCollabChatController;
class PWCollabPacket;
struct PWSessionUser;

/// The chat window of a session, as the chat controller drives it. The platform fills in the window.
class PWCollabChatDialog {
public:
    using Users = std::unordered_map<std::uint64_t, std::shared_ptr<PWSessionUser>>;

    explicit PWCollabChatDialog(std::weak_ptr<PWCollabChatController> controller)
        : mController(std::move(controller)) {}
    virtual ~PWCollabChatDialog() = default;
    PWCollabChatDialog(const PWCollabChatDialog&) = delete;
    PWCollabChatDialog& operator=(const PWCollabChatDialog&) = delete;

    /// How the chat controller lets its window go. At once here; a window whose handler may be running as its
    /// controller goes (a question asked from a key, during which the session ended) waits for the handler.
    virtual void Discard() { delete this; }

    /// Places the window and readies it hidden; joined is false for the host.
    virtual void Prepare(bool joined) = 0;
    virtual void Close() = 0;
    virtual void AddChatMessage(const PWCollabPacket& packet) = 0;
    /// "status", "sessEnd" and "userLost" packets.
    virtual void AddStatusMessage(const PWCollabPacket& packet) = 0;
    virtual void AddBroadcastMessage(const PWCollabPacket& packet) = 0;
    [[nodiscard]] virtual std::string GetTypedText() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetSessionId(const std::string& /*sessionId*/) {}
    [[nodiscard]] virtual std::string GetSessionId() const { return {}; }
    virtual void SetSharedScript(const std::string& /*name*/) {}
    /// After the participants were refreshed: which of them is this writer.
    virtual void SetLocalUser(const std::string& /*name*/) {}
    /// The writer holding control learns the room: its own name.
    virtual void SetEditorName(const std::string& /*name*/) {}
    virtual void UpdateParticipants(const Users& users) = 0;
    virtual void RedrawParticipants() = 0;

    /// What the window's controls do.
    void SendChat(const std::string& text);
    void RequestControl();
    /// Leaves the session, asking first while connected; whether leaving went ahead.
    bool ConfirmLeave();
    /// The writer holding control is asked, then the script goes to everyone again.
    void Refresh();

protected:
    [[nodiscard]] std::shared_ptr<PWCollabChatController> GetChatController() const { return mController.lock(); }

private:
    std::weak_ptr<PWCollabChatController> mController;
};
