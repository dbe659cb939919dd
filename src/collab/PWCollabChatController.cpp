#include "collab/PWCollabChatController.h"

#include "collab/PWCollabChatDialog.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabFactory.h"
#include "collab/PWCollabMessages.h"

#include <iostream>
#include <stdexcept>

namespace msg = collab::messages;

PWCollabChatController::PWCollabChatController(PWCollabController* controller, std::string name)
    : mName(std::move(name)), mController(controller) {}

PWCollabChatController::~PWCollabChatController() = default;

void PWCollabChatController::DialogDiscarder::operator()(PWCollabChatDialog* dialog) const {
    dialog->Discard();
}

void PWCollabChatController::ForgetDialog(const PWCollabChatDialog& dialog) {
    if (mDialog.get() == &dialog)
        (void)mDialog.release();
}

std::string PWCollabChatController::GetOwnName() const {
    if (mController != nullptr)
        if (std::string name = mController->GetOwnName(); !name.empty())
            return name;
    return mName;
}

void PWCollabChatController::HandlePacket(const PWCollabPacket& packet) {
    if (!mDialog)
        throw std::runtime_error("No dialog.");
    const std::string& name = packet.GetName();
    if (name == msg::kChat) {
        mDialog->AddChatMessage(packet);
    } else if (name == msg::kSessionEnd || name == msg::kStatus || name == msg::kUserLost) {
        mDialog->AddStatusMessage(packet);
    } else if (name == msg::kRoomName) {
        mDialog->SetSessionId(packet.GetPayload());
        if (HoldsControl())
            mDialog->SetEditorName(GetOwnName());
    } else {
        std::cout << "Unrecognized!: " << name << std::endl;
    }
}

void PWCollabChatController::CreateDialog() {
    PWCollabFactory* factory = PWCollabFactory::GetInstance();
    mDialog.reset(factory != nullptr ? factory->CreateChatDialog(weak_from_this()).release() : nullptr);
}

void PWCollabChatController::SendChat(const std::string& text) {
    if (mController == nullptr || text.empty())
        return;
    mController->HandlePacket(
        PWCollabPacket(msg::kChat, collab::EncodeTexts({GetOwnName(), text}), PWCollabDestination::Everyone));
}

void PWCollabChatController::Leave() {
    if (mController == nullptr)
        return;
    mController->HandlePacket(PWCollabPacket(
        msg::kDisconnect,
        collab::EncodeNameAndFlag(GetOwnName(), mController->IsHostOf(PWCollabController::kSharedDocument)),
        PWCollabDestination::Others));
}

bool PWCollabChatController::ConfirmLeave() {
    return !mDialog || mDialog->ConfirmLeave();
}

void PWCollabChatController::Refresh(bool tell) {
    if (mController == nullptr)
        return;
    mController->HandlePacket(PWCollabPacket(msg::kSessionStart, PWCollabDestination::Others));
    if (tell)
        if (PWCollabControllerDelegate* delegate = mController->GetDelegate())
            delegate->DidResendDocument(*mController);
}

void PWCollabChatController::RequestControl() {
    if (mController == nullptr)
        return;
    const std::string name = GetOwnName();
    mController->HandlePacket(
        PWCollabPacket(msg::kStatus, collab::EncodeTexts({name, msg::kControlRequest}), PWCollabDestination::Everyone));
    mController->HandlePacket(PWCollabPacket(msg::kControlRequest, name, PWCollabDestination::Others));
}

void PWCollabChatController::ShowDialog(bool joined, const std::string& roomId) {
    if (!mDialog)
        return;
    mDialog->Prepare(joined);
    if (!roomId.empty())
        mDialog->SetSessionId(roomId);
}

void PWCollabChatController::CloseDialog() {
    if (mDialog)
        mDialog->Close();
}

void PWCollabChatController::SessionDidStart() {
    if (!mDialog)
        return;
    RefreshParticipants();
    mDialog->Show();
}

void PWCollabChatController::RefreshParticipants() {
    if (!mDialog || mController == nullptr)
        return;
    mDialog->UpdateParticipants(mController->GetUsers());
    mDialog->SetLocalUser(GetOwnName());
}

void PWCollabChatController::SetTitle(const std::string& title) {
    mTitle = title;
    if (mDialog)
        mDialog->SetSharedScript(title);
}

void PWCollabChatController::RedrawParticipants() {
    if (mDialog)
        mDialog->RedrawParticipants();
}

bool PWCollabChatController::IsDocumentReceived() const {
    return mController != nullptr && mController->IsDocumentReceived();
}

bool PWCollabChatController::HoldsControl() const {
    return mController != nullptr && mController->HoldsControlOfShared();
}

bool PWCollabChatController::IsConnected() const {
    return mController != nullptr && mController->IsConnected();
}
