#include "editing/script/PWInsertNonSpeakingCharacterCommand.h"

#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/Filter.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"

PWScene PWInsertNonSpeakingCharacterCommand::GetTargetScene() const {
    return mScript->GetScene(mScript->GetCurrentSceneIndex());
}

bool PWInsertNonSpeakingCharacterCommand::Enabled() {
    return mScript && !mScript->GetText()->IsSuspended() && GetTargetScene().IsValid();
}

bool PWInsertNonSpeakingCharacterCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    return true;
}

bool PWInsertNonSpeakingCharacterCommand::Execute() {
    if (!Enabled())
        return false;
    const InputResponse answer =
        PWDialogFactory::Input("Name of the character:", "Non-Speaking Character", {}, "OK", Filter());
    if (answer.button != DialogResponse::OK)
        return true;
    const std::string name = PWStringUtils::Uppercased(PWStringUtils::Trimmed(answer.text));
    if (const PWScene scene = GetTargetScene(); PWSceneCharacterUtils::ValidateNonSpeakingName(name, scene))
        PWSceneCharacterUtils(*mScript).AddNonSpeakingCharacter(name, scene);
    return true;
}
