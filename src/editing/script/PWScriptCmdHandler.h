#pragma once

#include "editing/format/PWEngineCmdHandler.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

/// The Format menu of a script's own text.
class PWScriptCmdHandler : public PWEngineCmdHandlerWithImages {
public:
    explicit PWScriptCmdHandler(PWScript& script) : PWEngineCmdHandlerWithImages(*script.GetText()), mScript(script) {}

    [[nodiscard]] PWScript& GetScript() const { return mScript; }

private:
    PWScript& mScript;
};
