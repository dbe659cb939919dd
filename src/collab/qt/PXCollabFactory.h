#pragma once

#include "collab/PWCollabFactory.h"
#include "collab/qt/PXCollabPropertySheet.h"

/// The collaboration factory with windows: the host/join sheet and the Collaboration window.
class PXCollabFactory final : public PWCollabFactory {
public:
    /// The program's sessions then reach the configured server over the network.
    explicit PXCollabFactory(PXCollabScriptSource scripts);

    void GetSessionParameters(PWCollabSessionParameters& parameters) override;
    [[nodiscard]] std::unique_ptr<PWCollabChatDialog>
    CreateChatDialog(std::weak_ptr<PWCollabChatController> chat) override;

private:
    PXCollabScriptSource mScripts;
};
