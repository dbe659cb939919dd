#include "panes/scenes/PWScenePaneEditorMessageHandler.h"

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWTextMessages.h"
#include "panes/scenes/PWScenePane.h"

PWScenePaneEditorMessageHandler::PWScenePaneEditorMessageHandler(PWScenePane& pane)
    : PWMessageHandler({notifications::kEditLoseFocus, notifications::kEditEscapeKeyPressed,
                        notifications::kTabKeyReceived, notifications::kEditModified}),
      mPane(pane) {}

void PWScenePaneEditorMessageHandler::HandleMessage(const PWMessage& message) {
    const std::string_view name = message.GetMessageName();
    if (name == notifications::kEditLoseFocus || name == notifications::kEditEscapeKeyPressed) {
        mPane.EndEditing();
    } else if (name == notifications::kTabKeyReceived) {
        const auto* tab = dynamic_cast<const PWTabKeyMessage*>(&message);
        if (tab && tab->IsShiftDown())
            mPane.TabToPreviousField();
        else
            mPane.TabToNextField();
        mPane.ScrollIntoView(mPane.GetFocusedIndex());
    } else if (name == notifications::kEditModified) {
        mPane.MarkEdited();
    }
}
