#include "panes/script/PWScriptDisplay.h"

#include "panes/PWDisplayPane.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

namespace {

PWRange WithoutLastMark(const PWSPText& text, PWRange range) {
    if (!range.IsEmpty() && text.GetCharAt(range.end - 1) == u'\r')
        --range.end;
    return range;
}

} // namespace

PWScript* PWScriptDisplay::GetScript() const {
    const PWSPText* text = GetSPText();
    return text ? text->GetScript() : nullptr;
}

std::vector<PWScene> PWScriptDisplay::GetSelectedScenes() const {
    const PWScript* script = GetScript();
    return script ? script->GetScenesFromRange(WithoutLastMark(*GetSPText(), GetSelection())) : std::vector<PWScene>();
}

PWScene PWScriptDisplay::GetCurrentScene() const {
    const PWScript* script = GetScript();
    if (!script)
        return {};
    const PWSPText& text = *GetSPText();
    const int caret = text.ResolvePosition(pw::textinterface::range::SELECTION_ACTIVE_END);
    const int last = WithoutLastMark(text, text.GetSelectionOffsets()).end;
    return script->GetScene(script->GetSceneIndexAt(std::min(caret, last)));
}

int PWScriptDisplay::GetLayoutModeOf(const PWMultiPageText& text) {
    if (!text.IsPaginated() || text.IsSpeedMode())
        return ScriptLayoutMode::Speed;
    return text.IsPageMode() ? ScriptLayoutMode::Page : ScriptLayoutMode::Normal;
}

int PWScriptDisplay::GetLayoutMode() const {
    const PWSPText* text = GetSPText();
    return text ? GetLayoutModeOf(*text) : ScriptLayoutMode::Page;
}

void PWScriptDisplay::SetLayoutMode(int mode) {
    PWSPText* text = GetSPText();
    if (!text || (mLayoutModeSet && mode == GetLayoutMode()))
        return;
    if (PWTypewiseMgr* typewise = PWTypewiseMgr::GetInstance())
        typewise->ResetSession();
    if (mode == ScriptLayoutMode::Page)
        text->SetPageView();
    else if (mode == ScriptLayoutMode::Speed)
        text->SetSpeedView();
    else if (mode == ScriptLayoutMode::Normal)
        text->SetNormalView();
    mLayoutModeSet = true;
}
