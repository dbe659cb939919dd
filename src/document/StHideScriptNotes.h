#pragma once

#include "core/PWNoncopyable.h"

#include <memory>

class PWScriptNoteMgr;
class PWSPDocument;

/// A script's notes do not show for the length of a scope, as when it is printed.
class [[nodiscard]] StHideScriptNotes : pw::noncopyable {
public:
    explicit StHideScriptNotes(const PWSPDocument& document);
    ~StHideScriptNotes();

private:
    std::shared_ptr<PWScriptNoteMgr> mNotes;
    bool mWereHidden;
};
