#pragma once

#include "collab/PWCollabController.h"

/// Whether a local edit goes ahead at once, without asking the session: there is no session, the host has not yet
/// sent the document out, or a document is being opened into the session.
[[nodiscard]] inline bool PerformsWithoutConsent(const PWCollabController* controller) {
    return controller == nullptr || (controller->IsHosting() && !controller->IsDocumentReceived()) ||
           controller->IsDocumentOpening();
}
