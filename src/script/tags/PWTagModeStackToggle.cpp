#include "script/tags/PWTagModeStackToggle.h"

#include "core/errors/PWErrors.h"
#include "script/tags/PWTagManager.h"

PWTagModeStackToggle::PWTagModeStackToggle() : mSavedMode(PWTagManager::InTagMode()) {
    PWTagManager::SetInTagMode(false);
}

PWTagModeStackToggle::~PWTagModeStackToggle() {
    pw::RunGuarded([this] { PWTagManager::SetInTagMode(mSavedMode); });
}
