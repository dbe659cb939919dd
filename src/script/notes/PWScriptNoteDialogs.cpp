#include "script/notes/PWScriptNoteDialogs.h"

#include "core/PWImmortal.h"

namespace {

PWScriptNoteDialogs::Maker& InstalledMaker() {
    return pw::Immortal<PWScriptNoteDialogs::Maker>();
}

} // namespace

void PWScriptNoteDialogs::InstallMaker(Maker maker) {
    InstalledMaker() = std::move(maker);
}

std::shared_ptr<PWScriptNoteDialogs> PWScriptNoteDialogs::Make(const std::shared_ptr<PWScriptNoteMgr>& notes) {
    const Maker& maker = InstalledMaker();
    return maker && notes ? maker(notes) : nullptr;
}
