#pragma once

#include "collab/PWCollabPacketHandler.h"
#include "core/PWScopedHandler.h"

#include <cstdint>
#include <memory>
#include <string>

class PWCollabController;
class PWDocument;
class PWXMLDocument;

/// The application's side of a collaboration session: the controller tells it every session event. Its
/// HandlePacket applies a received "command". The base does nothing, and answers no to every question.
class PWCollabControllerDelegate : public PWCollabPacketHandler {
public:
    /// How a session starts, as SessionDidStart() hears it.
    enum class StartKind : int { Host = 0, Guest = 1, HostAgain = 2, GuestAgain = 3 };

    void HandlePacket(const PWCollabPacket& /*packet*/) override {}
    /// While the scope lives, what the received commands change is not drawn: the commands that arrived together
    /// are laid out and drawn once, when the scope ends after the last of them.
    [[nodiscard]] virtual PWScopedHandler HoldDrawing(PWCollabController&) { return {}; }

    virtual void SessionDidStart(PWCollabController&, int /*tag*/, const std::shared_ptr<PWDocument>&, StartKind) {}
    /// The session has joined (true), or will not (false).
    virtual void AttachSharedDocument(PWCollabController&, bool /*attach*/) {}
    [[nodiscard]] virtual bool CanSendEdits(PWCollabController&) { return false; }
    virtual void SessionWillEnd(PWCollabController&, int /*reason*/, bool /*failed*/) {}
    virtual void SessionDidEnd(PWCollabController&) {}
    virtual void WillShareDocument(PWCollabController&) {}
    /// To one writer, or 0 for everyone.
    virtual void DidSendDocument(PWCollabController&, std::uint64_t /*recipient*/) {}
    /// Opens the script that arrived, or puts it into the document of that number; true when it did.
    [[nodiscard]] virtual bool OpenReceivedDocument(PWCollabController&, unsigned /*number*/,
                                                    PWXMLDocument& /*reader*/) {
        return false;
    }
    virtual void WillSendPacket(PWCollabController&, const PWCollabPacket&) {}
    virtual void SessionLost(PWCollabController&) {}
    virtual void SessionReconnected(PWCollabController&) {}
    virtual void SessionTimedOut(PWCollabController&) {}
    virtual void SessionTimeOutContinued(PWCollabController&) {}
    virtual void WillRequestControl(PWCollabController&) {}
    virtual void WillSendChat(PWCollabController&) {}
    virtual void WillSendStatus(PWCollabController&) {}
    virtual void DidResendDocument(PWCollabController&) {}
    virtual void ParticipantLeft(std::uint64_t /*sessionId*/) {}
    /// A writer left or was removed, on every copy; no writer still in the session has that writer id.
    virtual void WriterLeft(PWCollabController&, const std::string& /*writerId*/) {}
    virtual void CheckForUpdates(PWCollabController&) {}
    [[nodiscard]] virtual bool IsCompatibleVersion(PWCollabController&, const std::string& /*version*/) {
        return false;
    }
    virtual void ControlChanged(PWCollabController&) {}
    [[nodiscard]] virtual bool IsPresencePacket(PWCollabController&, const PWCollabPacket&, bool answer) {
        return answer;
    }
    [[nodiscard]] virtual bool IsShareableDocument(PWCollabController&, PWDocument&) { return false; }
};
