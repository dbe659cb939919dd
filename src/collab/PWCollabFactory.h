#pragma once

#include "collab/PWCollabConnectionParams.h"
#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>

class PWCollabChatController;
class PWCollabChatDialog;
class PWCollabController;
class PWDocument;
struct PWCollabSessionParameters;

/// The process's entry to collaboration: owns the one controller and makes the platform's session windows.
/// The platform installs its own; until then there is none.
class PWCollabFactory : public PWAbstractSingleton<PWCollabFactory> {
public:
    /// Where the settings keep the server. Without a host no session can be offered.
    static constexpr std::string_view kServerHostKey = "collab.server.host";
    static constexpr std::string_view kServerPortKey = "collab.server.port";
    static constexpr std::string_view kAuthorityFileKey = "collab.server.authority";

    virtual ~PWCollabFactory();

    /// Made on first use, and kept for the life of the process.
    [[nodiscard]] std::shared_ptr<PWCollabController> GetController();
    /// Null when none has been made.
    [[nodiscard]] const std::shared_ptr<PWCollabController>& FindController() const { return mController; }

    /// Shows the host/join sheet and fills the record with the writer's choices.
    virtual void GetSessionParameters(PWCollabSessionParameters& parameters) = 0;
    [[nodiscard]] virtual std::unique_ptr<PWCollabChatDialog>
    CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) = 0;
    /// The program's version, which is also the protocol's.
    [[nodiscard]] virtual std::string GetVersionString() const;

    [[nodiscard]] bool IsInSession() const;
    [[nodiscard]] bool IsSessionDocument(PWDocument* document) const;
    [[nodiscard]] bool HoldsControl() const;
    [[nodiscard]] bool CanStartSession() const;

    /// The server that the settings name; its authority is read from the file they name.
    [[nodiscard]] static PWCollabConnectionParams GetConfiguredConnection();
    [[nodiscard]] static bool IsServerConfigured();

private:
    std::shared_ptr<PWCollabController> mController;
};
