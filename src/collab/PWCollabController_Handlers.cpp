#include "collab/PWCollabChatController.h"
#include "collab/PWCollabChatDialog.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabLog.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPalette.h"
#include "document/PWDocument.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "tables/keys/CollabStrings.h"
#include "xml/document/PWXMLDocumentFactory.h"

#include <algorithm>

namespace msg = collab::messages;

namespace {

std::string Format(std::string text, const std::string& value) {
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

void PWCollabController::BuildHandlerTables() {
    auto bind = [this](bool (PWCollabController::*handler)(const PWCollabPacket&)) {
        return [this, handler](const PWCollabPacket& packet) { return (this->*handler)(packet); };
    };
    auto bindDocument = [this](bool (PWCollabController::*handler)(const PWCollabPacket&)) {
        return [this, handler](const PWCollabPacket& packet, const unsigned&) { return (this->*handler)(packet); };
    };
    auto ignore = [](const PWCollabPacket&) { return true; };
    // A broadcast that only the connection keeps count of. Once this writer knows who the host and the control
    // holder are, only theirs count: another writer's would hide that they fell silent.
    auto noteOnClient = [this](void (PWCollabClientBase::*note)(), const std::atomic<std::uint64_t>& from) {
        return [this, note, &from](const PWCollabPacket& packet) {
            const std::uint64_t expected = mHasSharedEntry ? from.load() : 0;
            if (expected != 0 && packet.GetSender() != expected)
                return true;
            if (auto client = GetClient())
                (client.get()->*note)();
            return true;
        };
    };

    mImmediateHandlers = {
        {msg::kChat, bind(&PWCollabController::HandleChat)},
        {msg::kBroadcastMessage, bind(&PWCollabController::HandleBroadcastMessage)},
        {msg::kStatus, bind(&PWCollabController::HandleStatusMessage)},
        {msg::kInvalid, ignore},
        {msg::kHostBroadcast, noteOnClient(&PWCollabClientBase::NoteHostBroadcast, mSharedHostId)},
        {msg::kControlBroadcast, noteOnClient(&PWCollabClientBase::NoteControlBroadcast, mSharedEditorId)},
        {msg::kDenied, bind(&PWCollabController::HandleDenied)},
        {msg::kVersionAnswer, bind(&PWCollabController::HandleVersionAnswer)},
        {msg::kHere, bind(&PWCollabController::HandleHere)},
    };
    mSessionHandlers = {
        {msg::kJoinRequest, bindDocument(&PWCollabController::HandleJoinRequest)},
        {msg::kRejoinRequest, bindDocument(&PWCollabController::HandleJoinRequest)},
        {msg::kWelcome, bindDocument(&PWCollabController::HandleWelcome)},
        {msg::kUserAdd, bindDocument(&PWCollabController::HandleUserAdd)},
        {msg::kUserUpdate, bindDocument(&PWCollabController::HandleUserUpdate)},
        {msg::kUserLost, bindDocument(&PWCollabController::HandleUserLost)},
        {msg::kDisconnect, bindDocument(&PWCollabController::HandleDisconnect)},
        {msg::kCancelJoin, bindDocument(&PWCollabController::HandleCancelJoin)},
        {msg::kFile,
         [this](const PWCollabPacket& packet, const unsigned& number) { return HandleFile(packet, number); }},
        {msg::kStartVideo, bindDocument(&PWCollabController::HandleVideoEvent)},
        {msg::kJoinVideo, bindDocument(&PWCollabController::HandleVideoEvent)},
        {msg::kLeaveVideo, bindDocument(&PWCollabController::HandleVideoEvent)},
        {msg::kEndVideo, bindDocument(&PWCollabController::HandleVideoEvent)},
        {msg::kVideoInProgress, bindDocument(&PWCollabController::HandleVideoEvent)},
    };
    mDocumentHandlers = {
        {msg::kDocumentTitle, bindDocument(&PWCollabController::HandleDocumentTitle)},
        {msg::kControlRequest, bindDocument(&PWCollabController::HandleControlRequest)},
        {msg::kControlRelease, bindDocument(&PWCollabController::HandleControlRelease)},
        {msg::kControlChange, bindDocument(&PWCollabController::HandleControlChange)},
        {msg::kCommand, bindDocument(&PWCollabController::HandleCommand)},
        {msg::kSessionStart, bindDocument(&PWCollabController::HandleSessionStart)},
    };
}

// ---- Who may say what

bool PWCollabController::Refuse(const PWCollabPacket& packet, std::string_view why) const {
    collab::LogLine("ignored \"" + packet.GetName() + "\" from " + std::to_string(packet.GetSender()) + ": " +
                    std::string(why));
    return false;
}

bool PWCollabController::IsFromHost(const PWCollabPacket& packet) const {
    return mHasSharedEntry && mSharedHostId != 0 && packet.GetSender() == mSharedHostId;
}

bool PWCollabController::IsFromEditor(const PWCollabPacket& packet) const {
    return mHasSharedEntry && mSharedEditorId != 0 && packet.GetSender() == mSharedEditorId;
}

bool PWCollabController::IsFromWriter(const PWCollabPacket& packet) const {
    return packet.GetSender() != 0 && mUsers.contains(packet.GetSender());
}

bool PWCollabController::IsFromControlHolder(const PWCollabPacket& packet) const {
    // Until a newcomer hears who holds control, any writer of the session may say so.
    return IsFromHost(packet) || IsFromEditor(packet) || (mSharedEditorId == 0 && IsFromWriter(packet));
}

bool PWCollabController::HoldUntilSenderKnown(const PWCollabPacket& packet) {
    // The host has the writer holding control send a newcomer the script, which that writer does at once, before it
    // has heard the newcomer announce itself and answered with who it is. Till then the newcomer keeps the script
    // and its title, and takes them once the sender is a writer of the session.
    if (mHosting || mDocumentReceived || mSharedEditorId != 0 || packet.GetSender() == 0 || IsFromWriter(packet))
        return false;
    mHeldFromUnknown.insert_or_assign(packet.GetName(), packet);
    return true;
}

void PWCollabController::TakeHeldFrom(std::uint64_t writer) {
    std::vector<PWCollabPacket> taken;
    for (const char* name : {msg::kFile, msg::kDocumentTitle})
        if (const auto held = mHeldFromUnknown.find(name);
            held != mHeldFromUnknown.end() && held->second.GetSender() == writer) {
            taken.push_back(std::move(held->second));
            mHeldFromUnknown.erase(held);
        }
    for (const PWCollabPacket& packet : taken)
        Dispatch(packet);
}

bool PWCollabController::IsAnswerToJoin(const PWCollabPacket& packet) const {
    // Nothing that a waiting guest hears names the host before the host answers: the room's id is all that it knows,
    // and every member of the room knows it as well. The host answers the guest alone, as no other packet that a
    // waiting guest takes is sent; the first such answer is the host's word, and once the host is known, only its
    // answers count.
    if (mHosting || mAdmitted || !mJoinTimer)
        return Refuse(packet, "no join request is waiting");
    const std::uint64_t sender = packet.GetSender();
    if (sender == 0 || sender == GetSessionId())
        return Refuse(packet, "no other writer sent it");
    if (packet.GetDestination() != static_cast<std::uint8_t>(PWCollabDestination::Recipients))
        return Refuse(packet, "not addressed to this writer");
    const std::uint64_t host = mHasSharedEntry ? mSharedHostId.load() : 0;
    return host == 0 || sender == host || Refuse(packet, "not from the host");
}

bool PWCollabController::GoesByOwnName(const PWCollabPacket& packet, const std::string& name, bool announces) const {
    const std::uint64_t sender = packet.GetSender();
    if (mHosting) {
        const auto admitted = mAdmittedWriters.find(sender);
        if (admitted == mAdmittedWriters.end())
            return Refuse(packet, "not admitted");
        return admitted->second == name || Refuse(packet, "not the name it was let in under");
    }
    if (const auto known = mUsers.find(sender); known != mUsers.end() && known->second && known->second->name != name)
        return Refuse(packet, "changes its name");
    const std::uint64_t host = mSharedHostId;
    for (const auto& [id, user] : mUsers) {
        if (id == sender || !user || user->name != name)
            continue;
        // An announcement replaces the entry of a guest whose connection was lost, under the same name.
        if (!announces || id == GetSessionId() || (host != 0 && id == host))
            return Refuse(packet, "takes another writer's name");
    }
    return true;
}

bool PWCollabController::KeepsOwnWriter(const PWCollabPacket& packet, const std::string& name,
                                        const std::string& writerId, const PWWriter* record) const {
    const std::uint64_t sender = packet.GetSender();
    // A record without an id would go into the shared script's list of writers as nobody's.
    if (record != nullptr && writerId.empty())
        return Refuse(packet, "no writer id");
    if (const auto known = mUsers.find(sender); known != mUsers.end() && known->second &&
                                                !known->second->writerId.empty() && known->second->writerId != writerId)
        return Refuse(packet, "changes its writer id");
    if (record == nullptr)
        return true;
    // The record replaces the one of the same id in the shared script, under which that writer's changes are kept.
    // A writer present under another name keeps its record as it is: another copy of one installation sends the
    // same, but a different one would rename that writer's changes. An entry of the same name is the lost
    // connection that this announcement replaces.
    const bool heldByAnother = std::ranges::any_of(mUsers, [&](const auto& entry) {
        return entry.first != sender && entry.second && entry.second->writerId == writerId &&
               entry.second->name != name;
    });
    if (!heldByAnother)
        return true;
    const auto held = std::ranges::find(mWriters, writerId, &PWWriter::GetID);
    const bool same =
        held == mWriters.end() || (held->GetName() == record->GetName() && held->GetColor() == record->GetColor());
    return same || Refuse(packet, "rewrites another writer's record");
}

bool PWCollabController::SpeaksForItself(const PWCollabPacket& packet, const std::string& name) const {
    // The host, and this writer's own session, also speak for others.
    const bool fromHere = packet.GetSender() != 0 && packet.GetSender() == GetSessionId();
    if (!IsPeerDestination(packet.GetDestination()) || IsFromHost(packet) || fromHere)
        return true;
    const auto user = mUsers.find(packet.GetSender());
    if (user == mUsers.end() || !user->second)
        return Refuse(packet, "not a writer of the session");
    return name == user->second->name || Refuse(packet, "speaks for another writer");
}

void PWCollabController::UpdateUser(std::uint64_t sessionId, const std::string& name, const PWColor& colour,
                                    const std::string& writerId) {
    auto& user = mUsers[sessionId];
    if (!user)
        user = std::make_shared<PWSessionUser>(PWSessionUser{sessionId, name, false, {}, nullptr, writerId});
    user->name = name;
    user->color = std::make_shared<PWColor>(colour);
    user->writerId = writerId;
    RefreshWriters();
}

void PWCollabController::RemoveUser(std::uint64_t sessionId, std::string* name) {
    const auto found = mUsers.find(sessionId);
    if (found == mUsers.end())
        return;
    std::string writerId;
    if (found->second) {
        if (name != nullptr)
            *name = found->second->name;
        writerId = found->second->writerId;
    }
    if (!writerId.empty())
        mFormerWriterIds[sessionId] = writerId;
    mUsers.erase(found);
    // What the writer held (a note's card) is let go, unless another window of the same writer is still here.
    const bool stillHere = std::ranges::any_of(
        mUsers, [&](const auto& entry) { return entry.second && entry.second->writerId == writerId; });
    if (!writerId.empty() && !stillHere && mDelegate)
        mDelegate->WriterLeft(*this, writerId);
}

void PWCollabController::ShowLocalStatus(const std::string& name, const std::string& event) {
    Dispatch(PWCollabPacket(msg::kStatus, collab::EncodeTexts({name, event}), PWCollabDestination::Local));
}

// ---- Immediate

bool PWCollabController::HandleChat(const PWCollabPacket& packet) {
    // The chat shows who sent the line, whatever name the line claims.
    const auto user = mUsers.find(packet.GetSender());
    if (user == mUsers.end() || !user->second)
        return Refuse(packet, "not a writer of the session");
    collab::PayloadReader payload(packet.GetPayload());
    (void)payload.Read<std::string>();
    const std::string text = collab::CutToShow(payload.Read<std::string>(), collab::kMaxChatMessageBytes);
    if (mChat)
        mChat->HandlePacket(PWCollabPacket(
            msg::kChat, collab::EncodeTexts({collab::CutToShow(user->second->name, collab::kMaxShownNameBytes), text}),
            packet.GetDestination()));
    return true;
}

bool PWCollabController::HandleStatusMessage(const PWCollabPacket& packet) {
    collab::PayloadReader payload(packet.GetPayload());
    if (!SpeaksForItself(packet, payload.Read<std::string>()))
        return false;
    if (mChat && mChat->GetDialog() != nullptr)
        mChat->GetDialog()->AddStatusMessage(packet);
    return true;
}

bool PWCollabController::HandleBroadcastMessage(const PWCollabPacket& packet) {
    if (mChat && mChat->GetDialog() != nullptr)
        mChat->GetDialog()->AddBroadcastMessage(packet);
    return true;
}

bool PWCollabController::HandleDenied(const PWCollabPacket& packet) {
    if (!IsAnswerToJoin(packet))
        return true;
    mState = SessionState::Refused;
    OnJoinAnswer(false);
    return false;
}

bool PWCollabController::HandleVersionAnswer(const PWCollabPacket& packet) {
    // A writer who chose to keep working says so with its version to all the others, a waiting guest too.
    if (packet.GetDestination() != static_cast<std::uint8_t>(PWCollabDestination::Recipients) ||
        IsCompatibleVersion(packet.GetPayload()) || !IsAnswerToJoin(packet))
        return true;
    mState = SessionState::VersionMismatch;
    mPeerVersion = packet.GetPayload();
    OnJoinAnswer(false);
    return false;
}

bool PWCollabController::HandleHere(const PWCollabPacket& packet) {
    if (auto client = GetClient())
        client->NoteParticipant(packet);
    return true;
}

// ---- Session

bool PWCollabController::HandleJoinRequest(const PWCollabPacket& packet) {
    if (!mHosting || packet.GetSender() == 0)
        return true;
    const std::uint64_t guest = packet.GetSender();
    // A writer already let in keeps the name it was given.
    if (guest == GetSessionId() || mAdmittedWriters.contains(guest))
        return Refuse(packet, "already in the session");
    collab::PayloadReader payload(packet.GetPayload());
    const auto version = payload.Read<std::string>();
    std::string name = KeepName(payload.Read<std::string>());
    const bool rejoin = packet.GetName() == msg::kRejoinRequest;

    if (!IsCompatibleVersion(version)) {
        SendTo(PWCollabPacket(msg::kVersionAnswer, GetVersionString(), PWCollabDestination::Recipients), guest);
        ShowVersionMismatch(GetVersionString(), version);
        return true;
    }

    PWMessageRequest request;
    request.choices = DialogChoices::OKCancel;
    request.type = kQuestionDialogType;
    request.cancelLabel = collab::texts::kDeny;
    if (rejoin) {
        request.text = Format(collab::texts::kRejoin, name);
        request.defaultLabel = collab::texts::kApprove;
    } else {
        request.text = strings::kCollabIndent.GetString() + Format(strings::kWantsToCollaborate.GetString(), name) +
                       strings::kCollabLineEnd.GetString();
        request.detail = Format(collab::texts::kAllowDetail, name);
        request.defaultLabel = collab::texts::kAllow;
    }
    const std::uint64_t session = mSession.load();
    if (PWDialogFactory::Message(request) != DialogResponse::OK) {
        SendTo(PWCollabPacket(msg::kDenied, name, PWCollabDestination::Recipients), guest);
        return true;
    }
    // The session may have ended while the host read the question, and another begun: the answer was for this one.
    if (!IsStillSession(session))
        return true;

    // A writer who comes back takes the place of its lost connection, once the host's writer has said it may: the
    // request alone names a writer, and must not remove one.
    if (rejoin && name != GetOwnName())
        for (auto user = mUsers.begin(); user != mUsers.end();) {
            if (user->second && user->second->name == name) {
                mAdmittedWriters.erase(user->first);
                user = mUsers.erase(user);
            } else {
                ++user;
            }
        }
    // No two writers go by one name; the guest keeps what it is given as the session keeps names.
    if (!rejoin || name == GetOwnName())
        name = KeepName(MakeUniqueName(name));
    mAdmittedWriters[guest] = name;
    std::vector<PWWriter> writers = mWriters;
    if (writers.empty())
        writers.push_back(PWWriter::GetCurrentWriter());
    SendTo(PWCollabPacket(
               msg::kWelcome,
               collab::EncodeWelcome(GetVersionString(), name,
                                     collab::kParticipantColors[mAdmittedCount++ % collab::kParticipantColors.size()],
                                     writers),
               PWCollabDestination::Recipients),
           guest);
    SendTo(PWCollabPacket(msg::kUserUpdate, collab::EncodeUser(GetOwnName(), GetOwnColour(), GetOwnWriterId()),
                          PWCollabDestination::Recipients),
           guest);
    if (const PWCollabDocumentEntry* entry = FindParticipant(kSharedDocument)) {
        PWCollabPacket share(msg::kSessionStart, std::to_string(guest), PWCollabDestination::Recipients);
        if (HoldsControlOfShared()) {
            HandlePacket(share);
        } else {
            share.SetRecipients({entry->editorId});
            Send(share);
        }
    }
    return true;
}

bool PWCollabController::HandleWelcome(const PWCollabPacket& packet) {
    // Read first: a welcome that cannot be read admits nobody.
    collab::PayloadReader payload(packet.GetPayload());
    (void)payload.Read<std::string>();
    const auto name = payload.Read<std::string>();
    const PWColor color = payload.ReadColor();
    const std::vector<PWWriter> writers = payload.ReadWriters();

    if (mHosting) {
        // A guest's welcome would rename the host.
        if (packet.GetSender() == 0 || packet.GetSender() != GetSessionId())
            return Refuse(packet, "only the host welcomes itself");
    } else {
        if (!IsAnswerToJoin(packet))
            return false;
        // The writer who welcomed this one is the host; nobody else may end the session for all.
        if (PWCollabDocumentEntry* entry = FindParticipant(kSharedDocument)) {
            entry->hostId = packet.GetSender();
            PublishSharedEntry();
        }
    }
    OnJoinAnswer(true);
    if (!mAdmitted)
        return false;

    const PWWriter& current = PWWriter::GetCurrentWriter();
    SetOwnUser(name, color, current.GetID());
    for (const PWWriter& writer : writers)
        if (std::ranges::find(mWriters, writer.GetID(), &PWWriter::GetID) == mWriters.end())
            mWriters.push_back(writer);
    Send(PWCollabPacket(msg::kUserAdd, collab::EncodeUserAdd(GetOwnName(), color, current),
                        PWCollabDestination::Everyone));
    return true;
}

bool PWCollabController::HandleUserAdd(const PWCollabPacket& packet) {
    const std::uint64_t sender = packet.GetSender();
    if (sender == 0)
        return Refuse(packet, "no sender");
    collab::PayloadReader payload(packet.GetPayload());
    const auto name = payload.Read<std::string>();
    const PWColor color = payload.ReadColor();
    const PWWriter writer = payload.ReadWriter();
    const bool fromHere = sender == GetSessionId();
    if (!fromHere && (!GoesByOwnName(packet, name, true) || !KeepsOwnWriter(packet, name, writer.GetID(), &writer)))
        return false;

    if (!fromHere)
        std::erase_if(mUsers, [&](const auto& entry) { return entry.second && entry.second->name == name; });
    if (!mUsers.contains(sender))
        mUsers[sender] = std::make_shared<PWSessionUser>(
            PWSessionUser{sender, name, false, {}, std::make_shared<PWColor>(color), writer.GetID()});

    PWDocument* document = GetSharedDocument();
    const auto known = std::ranges::find(mWriters, writer.GetID(), &PWWriter::GetID);
    if (known != mWriters.end()) {
        *known = writer;
        if (document != nullptr) {
            PWWriterManager& manager = document->GetWriterManager();
            if (const WriterNumber number = manager.FindWriter(writer.GetID()); number != kUnlistedWriter)
                manager.ReplaceWriter(number, writer);
            else
                manager.AddWriter(writer);
        }
    } else {
        mWriters.push_back(writer);
        if (document != nullptr)
            document->GetWriterManager().AddWriter(writer);
    }
    RefreshWriters();
    TakeHeldFrom(sender);

    SendTo(PWCollabPacket(msg::kUserUpdate, collab::EncodeUser(GetOwnName(), GetOwnColour(), GetOwnWriterId()),
                          PWCollabDestination::Recipients),
           sender);
    // The newcomer learns who holds control; without it, it could not tell the holder's word from anyone's.
    if (sender != GetSessionId() && HoldsControlOfShared() && FindParticipant(kSharedDocument) != nullptr)
        SendTo(PWCollabPacket(msg::kControlChange, collab::EncodeId(GetSessionId()), PWCollabDestination::Recipients),
               sender);
    ShowLocalStatus(name, msg::kUserAdd);
    return true;
}

bool PWCollabController::HandleUserUpdate(const PWCollabPacket& packet) {
    const std::uint64_t sender = packet.GetSender();
    if (sender == 0)
        return Refuse(packet, "no sender");
    collab::PayloadReader payload(packet.GetPayload());
    const auto name = payload.Read<std::string>();
    const PWColor color = payload.ReadColor();
    const auto writerId = payload.Read<std::string>();
    if (sender != GetSessionId() && (!GoesByOwnName(packet, name, false) || !KeepsOwnWriter(packet, name, writerId)))
        return false;
    UpdateUser(sender, name, color, writerId);
    TakeHeldFrom(sender);
    ShowLocalStatus(name, msg::kUserAdd);
    if (HoldsControlOfShared() && FindParticipant(kSharedDocument) != nullptr)
        Send(PWCollabPacket(msg::kControlChange, collab::EncodeId(GetSessionId()), PWCollabDestination::Everyone));
    return true;
}

bool PWCollabController::HandleUserLost(const PWCollabPacket& packet) {
    if (!IsFromHost(packet))
        return Refuse(packet, "only the host removes writers");
    collab::PayloadReader payload(packet.GetPayload());
    const auto lost = payload.Read<std::uint64_t>();
    std::string name;
    RemoveUser(lost, &name);
    if (!name.empty() && mDelegate)
        mDelegate->ParticipantLeft(lost);
    if (mChat && !name.empty())
        mChat->HandlePacket(
            PWCollabPacket(msg::kUserLost, collab::EncodeTexts({name, msg::kUserLost}), PWCollabDestination::Everyone));
    if (IsHostOf(kSharedDocument) && IsEditor(kSharedDocument, lost))
        Send(PWCollabPacket(msg::kControlRelease, collab::EncodeFlag(true), PWCollabDestination::Everyone));
    return true;
}

bool PWCollabController::HandleDisconnect(const PWCollabPacket& packet) {
    collab::PayloadReader payload(packet.GetPayload());
    (void)payload.Read<std::string>();
    const bool endForAll = payload.Read<bool>();
    if (endForAll && !IsFromHost(packet))
        return Refuse(packet, "only the host ends the session for all");
    // The leaving writer's own "disconn" status follows, when it is no longer a writer here: the line is shown now.
    std::string name;
    RemoveUser(packet.GetSender(), &name);
    mAdmittedWriters.erase(packet.GetSender());
    if (!name.empty())
        ShowLocalStatus(name, msg::kDisconnect);
    if (endForAll) {
        EndSession(1, false);
        return false;
    }
    // Every writer, not the host alone, drew the leaver's mark and keeps the cards it held: all let them go.
    if (mDelegate)
        mDelegate->ParticipantLeft(packet.GetSender());
    return true;
}

bool PWCollabController::HandleCancelJoin(const PWCollabPacket& packet) {
    std::string name;
    RemoveUser(packet.GetSender(), &name);
    mAdmittedWriters.erase(packet.GetSender());
    if (!name.empty() && mChat)
        mChat->HandlePacket(PWCollabPacket(msg::kCancelJoin, collab::EncodeTexts({name}), packet.GetDestination()));
    return true;
}

bool PWCollabController::HandleFile(const PWCollabPacket& packet, unsigned number) {
    if (!IsFromControlHolder(packet))
        return HoldUntilSenderKnown(packet) ? false
                                            : Refuse(packet, "only the writer holding control sends the script");
    const auto reader = PWXMLDocumentFactory::GetInstance()->ParseFromString(packet.GetPayload());
    if (!reader)
        return Refuse(packet, "not a script");
    mDocumentReceived = true;
    mDocumentOpening = true;
    mDocumentReceived = mDelegate && mDelegate->OpenReceivedDocument(*this, number, *reader);
    if (!mDocumentReceived)
        return false;
    mDocumentOpening = false;
    mHeldFromUnknown.clear();
    if (PWCollabDocumentEntry* entry = FindParticipant(kSharedDocument); entry && entry->hostId == 0) {
        entry->hostId = packet.GetSender();
        PublishSharedEntry();
    }
    RefreshChatParticipants();
    if (PWDocument* document = GetSharedDocument())
        document->UpdateAllViews();
    mRequestPermission = true;
    return true;
}

bool PWCollabController::HandleVideoEvent(const PWCollabPacket& packet) {
    const std::string& name = packet.GetName();
    collab::PayloadReader payload(packet.GetPayload());
    // The line that it shows names a writer, as a status line does, and so speaks only for the sender.
    if (name == msg::kStartVideo || name == msg::kVideoInProgress) {
        const auto a = payload.Read<std::string>();
        const auto b = payload.Read<std::string>();
        const auto c = payload.Read<std::string>();
        if (!SpeaksForItself(packet, a))
            return false;
        Dispatch(PWCollabPacket(msg::kStatus, collab::EncodeTexts({a, name, b, c}), PWCollabDestination::Local));
    } else {
        const auto who = payload.Read<std::string>();
        if (!SpeaksForItself(packet, who))
            return false;
        ShowLocalStatus(who, name);
    }
    if (mChat)
        mChat->HandlePacket(packet);
    return true;
}

// ---- The shared script

bool PWCollabController::HandleDocumentTitle(const PWCollabPacket& packet) {
    if (!IsFromControlHolder(packet))
        return HoldUntilSenderKnown(packet) ? false
                                            : Refuse(packet, "only the writer holding control names the script");
    collab::PayloadReader payload(packet.GetPayload());
    const auto title = collab::CutToShow(payload.Read<std::string>(), collab::kMaxTitleBytes);
    const auto name = payload.Read<std::string>();
    if (!HoldsControlOfShared())
        if (PWDocument* document = GetSharedDocument())
            document->SetTitle(title);
    if (mChat)
        mChat->SetTitle(title);
    MarkEditor(HoldsControlOfShared() || name.empty() ? GetOwnName() : name);
    return true;
}

bool PWCollabController::HandleControlRequest(const PWCollabPacket& packet) {
    if (!HoldsControlOfShared() || !IsFromWriter(packet) || packet.GetSender() == GetSessionId())
        return true;
    const std::string name = mUsers.at(packet.GetSender())->name;
    PWMessageRequest request;
    request.text = strings::kCollabIndent.GetString() + name + strings::kWantsToEditSuffix.GetString();
    request.detail = strings::kPassEditingPrefix.GetString() + name + "?";
    request.choices = DialogChoices::YesNo;
    request.type = kQuestionDialogType;
    const std::uint64_t session = mSession.load();
    if (PWDialogFactory::Message(request) != DialogResponse::Yes || !IsStillSession(session))
        return true;
    // Control passes to the writer who asked for it.
    Send(PWCollabPacket(msg::kControlChange, collab::EncodeId(packet.GetSender()), PWCollabDestination::Everyone));
    MarkEditor(name);
    return true;
}

bool PWCollabController::HandleControlChange(const PWCollabPacket& packet) {
    if (!IsFromControlHolder(packet))
        return Refuse(packet, "only the host or the writer holding control passes it on");
    collab::PayloadReader payload(packet.GetPayload());
    const auto editor = payload.Read<std::uint64_t>();
    if (editor != 0) {
        SetEditor(kSharedDocument, editor);
        if (const auto user = mUsers.find(editor); user != mUsers.end() && user->second)
            MarkEditor(user->second->name);
    }
    mRequestPermission = true;
    if (mDelegate)
        mDelegate->ControlChanged(*this);
    return true;
}

bool PWCollabController::HandleControlRelease(const PWCollabPacket& packet) {
    if (!IsHostOf(kSharedDocument))
        return true;
    if (!IsFromEditor(packet) && packet.GetSender() != GetSessionId())
        return Refuse(packet, "only the writer holding control releases it");
    Send(PWCollabPacket(msg::kControlChange, collab::EncodeId(GetSessionId()), PWCollabDestination::Everyone));
    collab::PayloadReader payload(packet.GetPayload());
    if (payload.Read<bool>()) {
        SetEditor(kSharedDocument, GetSessionId());
        HandlePacket(PWCollabPacket(msg::kSessionStart, PWCollabDestination::Others));
    }
    return true;
}

bool PWCollabController::HandleCommand(const PWCollabPacket& packet) {
    // The host takes edits from the writers it admitted; the others take them from the host alone.
    const bool allowed = mHosting
                             ? packet.GetSender() == GetSessionId() || mAdmittedWriters.contains(packet.GetSender())
                             : IsFromHost(packet);
    if (!allowed)
        return Refuse(packet, "not a writer of the session");
    if (mDelegate)
        mDelegate->HandlePacket(packet);
    return true;
}

bool PWCollabController::HandleSessionStart(const PWCollabPacket& packet) {
    if (!IsFromHost(packet))
        return Refuse(packet, "only the host asks for the script");
    if (HoldsControlOfShared())
        HandlePacket(packet);
    return true;
}
