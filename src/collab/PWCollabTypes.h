#pragma once

#include "collab/PWCollabConnectionParams.h"
#include "core/color/PWColor.h"
#include "core/geometry/PWGenericRange.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class PWDocument;

/// A writer's selection in one shared document, in UTF-16 units. Unset: start INT_MAX, end 0.
struct PWCollabCursor {
    PWGenericRange<int> range{INT_MAX, 0};
    bool flag = false;

    [[nodiscard]] bool IsSet() const { return range.start != INT_MAX; }
};

/// A writer of the session, by WAMP session id.
struct PWSessionUser {
    std::uint64_t sessionId = 0;
    std::string name;
    bool editor = false;
    std::unordered_map<unsigned, PWCollabCursor> cursors;
    std::shared_ptr<PWColor> color;
    /// Whom change tracking credits with this writer's edits.
    std::string writerId;
};

/// A shared document by number; 0 is the session's script.
struct PWCollabDocumentEntry {
    std::weak_ptr<PWDocument> document;
    int tag = 0;
    std::uint64_t hostId = 0;
    std::uint64_t editorId = 0;
    std::uint64_t lastEditorId = 0;
};

/// What StartSession() is asked to do.
struct PWCollabSessionStart {
    bool host = false;
    int tag = 0;
    std::shared_ptr<PWDocument> document;
    bool rejoin = false;
    /// Called after each connection status.
    std::function<void()> onStatus;
};

/// What the host/join sheet answers.
struct PWCollabSessionParameters {
    enum class Mode : int { Cancelled = 0, Host = 1, Join = 2 };

    PWCollabConnectionParams connection;
    std::string userName;
    std::string sessionId;
    std::shared_ptr<PWDocument> script;
    /// The script to host when it is not open yet; empty otherwise.
    std::string scriptPath;
    Mode mode = Mode::Cancelled;
};
