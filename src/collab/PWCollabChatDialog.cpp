#include "collab/PWCollabChatDialog.h"

#include "collab/PWCollabChatController.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "tables/keys/CollabStrings.h"
#include "tables/keys/WindowStrings.h"

void PWCollabChatDialog::SendChat(const std::string& text) {
    if (auto controller = GetChatController())
        controller->SendChat(text);
}

void PWCollabChatDialog::RequestControl() {
    if (auto controller = GetChatController())
        controller->RequestControl();
}

bool PWCollabChatDialog::ConfirmLeave() {
    const auto controller = GetChatController();
    if (!controller)
        return true;
    if (controller->IsConnected()) {
        const DialogResponse answer = PWDialogFactory::Message(strings::kLeaveCollaborationQuestion.GetString(), {},
                                                               DialogChoices::OKCancel, kQuestionDialogType);
        if (answer != DialogResponse::OK)
            return false;
    }
    controller->Leave();
    return true;
}

void PWCollabChatDialog::Refresh() {
    const auto controller = GetChatController();
    if (controller && controller->HoldsControl()) {
        PWMessageRequest request;
        request.text = strings::kRefreshScriptQuestion.GetString();
        request.detail = strings::kRefreshScriptDetail.GetString();
        request.choices = DialogChoices::OKCancel;
        request.type = kQuestionDialogType;
        request.defaultLabel = collab::texts::kRefresh;
        if (PWDialogFactory::Message(request) == DialogResponse::OK)
            controller->Refresh(true);
    }
    RedrawParticipants();
}
