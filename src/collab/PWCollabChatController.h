#pragma once

#include "collab/PWCollabPacketHandler.h"

#include <memory>
#include <string>

class PWCollabChatDialog;
class PWCollabController;

/// The toolkit-free side of a session's chat window: shows what the controller hands it, and turns the writer's
/// actions in the window into packets. One per session; UI thread only.
class PWCollabChatController : public PWCollabPacketHandler,
                               public std::enable_shared_from_this<PWCollabChatController> {
public:
    PWCollabChatController(PWCollabController* controller, std::string name);
    ~PWCollabChatController() override;

    /// Throws std::runtime_error "No dialog." before CreateDialog().
    void HandlePacket(const PWCollabPacket& packet) override;
    /// A new window from the collaboration factory replaces the old one.
    virtual void CreateDialog();
    virtual void SendChat(const std::string& text);
    virtual void Leave();
    [[nodiscard]] virtual bool ConfirmLeave();
    /// Sends the script to everyone again; tell lets the application know.
    virtual void Refresh(bool tell);
    virtual void RequestControl();
    /// Readies the window, hidden; joined is false for the host.
    virtual void ShowDialog(bool joined, const std::string& roomId);
    virtual void CloseDialog();
    /// The session runs: the window shows.
    virtual void SessionDidStart();
    virtual void RefreshParticipants();
    virtual void SetTitle(const std::string& title);

    void RedrawParticipants();
    [[nodiscard]] bool IsDocumentReceived() const;
    [[nodiscard]] bool HoldsControl() const;
    [[nodiscard]] bool IsConnected() const;
    [[nodiscard]] const std::string& GetTitle() const { return mTitle; }
    [[nodiscard]] PWCollabChatDialog* GetDialog() const { return mDialog.get(); }
    [[nodiscard]] PWCollabController* GetController() const { return mController; }
    /// The controller goes: a packet posted to the chat before, and shown after, no longer reaches it.
    void DetachController() { mController = nullptr; }
    /// The window went with the window that owns it: it is no longer this controller's to delete.
    void ForgetDialog(const PWCollabChatDialog& dialog);

private:
    /// Lets a window go through its own Discard, which waits for its handlers to return.
    struct DialogDiscarder {
        void operator()(PWCollabChatDialog* dialog) const;
    };

    [[nodiscard]] std::string GetOwnName() const;

    std::unique_ptr<PWCollabChatDialog, DialogDiscarder> mDialog;
    std::string mName;
    std::string mTitle;
    PWCollabController* mController;
};
