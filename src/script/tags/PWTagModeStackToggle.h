#pragma once

#include "core/PWNoncopyable.h"

/// Keeps tagging mode off for as long as it lives.
class PWTagModeStackToggle : pw::noncopyable {
public:
    PWTagModeStackToggle();
    virtual ~PWTagModeStackToggle();

private:
    bool mSavedMode;
};
