#include "dialogs/production/PWSceneNumbersDialog.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "platform/prefs/PWAppPrefs.h"
#include "script/PWScript.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPText.h"

PWSceneNumbersDialog::PWSceneNumbersDialog(PWSPDocument& document)
    : scheme(document.GetScriptText()->GetSceneNumberMgr().GetNumberingScheme()),
      mDocument(document) {
    document.GetScriptText()->EndEditDualDialogue();
    const PWElementList& elements = document.GetScript()->GetElementList();
    elementIndex = std::max(elements.IndexOfElement(elements.GetSceneHeadingElement()), 0);
}

std::vector<std::string> PWSceneNumbersDialog::GetElementNames() const {
    std::vector<std::string> names;
    for (const PWElement& element : mDocument.GetScript()->GetElementList())
        names.push_back(element.GetDisplayName());
    return names;
}

std::vector<std::string> PWSceneNumbersDialog::GetRestartElementNames() const {
    if (!restart)
        return {};
    std::vector<std::string> names = GetElementNames();
    names.erase(names.begin() + elementIndex);
    return names;
}

void PWSceneNumbersDialog::Apply() {
    PWSPText& text = *mDocument.GetScriptText();
    if (text.GetSceneNumberMgr().GetNumberingScheme() != scheme) {
        text.SetSceneNumberScheme(scheme);
        mDocument.SetModified(true);
    }
    // Numbering and removing ask first, and mark the document only when they change it.
    const PWElementList& elements = mDocument.GetScript()->GetElementList();
    const PWElement& element = elements.GetElementAt(elementIndex);
    if (removes)
        mDocument.RemoveSceneNumbers(element);
    else
        mDocument.NumberScenes(element, keepExisting, PWStringUtils::Trimmed(startingNumber), fromCurrentScene,
                               restart ? elements.FindElementByDisplayName(restartElementName) : nullptr);
    // The ribbon's scene controls follow the current scene.
    if (PWAppPrefs::GetAppPrefs().GetRibbonShown())
        pw::Notifications().PostGenericNotification(notifications::kSelectedSceneChanged);
}
