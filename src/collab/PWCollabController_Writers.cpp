#include "collab/PWCollabChatController.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabMessages.h"
#include "document/PWDocument.h"

#include <algorithm>
#include <regex>

namespace {

/// The writer's own record: under its session id once joined, under 0 before.
const PWSessionUser* FindOwnUser(const std::unordered_map<std::uint64_t, std::shared_ptr<PWSessionUser>>& users,
                                 std::uint64_t sessionId) {
    for (const std::uint64_t key : {sessionId, std::uint64_t{0}})
        if (const auto found = users.find(key); found != users.end() && found->second)
            return found->second.get();
    return nullptr;
}

std::string EscapeForPattern(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

} // namespace

std::uint64_t PWCollabController::GetSessionId() const {
    const auto client = GetClient();
    return client ? client->GetSessionId() : 0;
}

std::string PWCollabController::GetOwnName() const {
    const PWSessionUser* user = FindOwnUser(mUsers, GetSessionId());
    return user != nullptr ? user->name : std::string();
}

PWColor PWCollabController::GetOwnColour() const {
    const PWSessionUser* user = FindOwnUser(mUsers, GetSessionId());
    return user != nullptr && user->color ? *user->color : PWColor::kUnset;
}

std::string PWCollabController::GetOwnWriterId() const {
    const PWSessionUser* user = FindOwnUser(mUsers, GetSessionId());
    return user != nullptr ? user->writerId : std::string();
}

std::string PWCollabController::KeepName(const std::string& name) {
    // Cut first: the patterns below take stack in step with the text, and a name may come from another writer.
    std::string kept = collab::CutToShow(name, collab::kMaxShownNameBytes);
    static const std::regex leadingBlanks(R"(\s*(.+)\s*)");
    if (std::smatch match; std::regex_match(kept, match, leadingBlanks))
        return match[1];
    return kept;
}

void PWCollabController::SetOwnUser(const std::string& name, const PWColor& colour, const std::string& writerId) {
    const std::string trimmed = KeepName(name);

    const std::uint64_t id = GetSessionId();
    if (id == 0) {
        if (!mUsers.contains(0))
            mUsers[0] = std::make_shared<PWSessionUser>(
                PWSessionUser{0, trimmed, false, {}, std::make_shared<PWColor>(colour), writerId});
        return;
    }
    mUsers.erase(0);
    UpdateUser(id, trimmed, colour, writerId);
    RefreshChatParticipants();
}

void PWCollabController::RefreshOwnUser(const std::string& name) {
    const PWColor colour = GetOwnColour();
    const std::string writerId = GetOwnWriterId();
    // Before the join the record under 0 is made once; a new name replaces it.
    if (GetSessionId() == 0)
        mUsers.erase(0);
    SetOwnUser(name, colour, writerId.empty() ? PWWriter::GetCurrentWriter().GetID() : writerId);
}

std::string PWCollabController::MakeUniqueName(const std::string& wanted) const {
    const std::string name = collab::CutToShow(wanted, collab::kMaxShownNameBytes);
    std::string base = name;
    long number = 0;
    static const std::regex numbered(R"((.+) (\d+))");
    if (std::smatch match; std::regex_match(name, match, numbered)) {
        base = match[1];
        number = std::stol(match[2].str().substr(0, 9));
    }
    // Longer names than the session keeps are no writer's, and would only cost the pattern stack.
    constexpr std::size_t kLongestNumber = 32;
    const std::regex sameBase(EscapeForPattern(base) + R"(( (\d+))?)", std::regex::ECMAScript | std::regex::icase);
    long highest = -1;
    for (const auto& [id, user] : mUsers) {
        std::smatch match;
        if (!user || user->name.size() > collab::kMaxShownNameBytes + kLongestNumber ||
            !std::regex_match(user->name, match, sameBase))
            continue;
        highest = std::max(highest, match[2].matched ? std::stol(match[2].str().substr(0, 9)) : 0L);
    }
    if (highest < 0)
        return name;
    return base + " " + std::to_string(std::max(highest + 1, number));
}

PWColor PWCollabController::GetColourForWriterId(const std::string& writerId) const {
    for (const auto& [id, user] : mUsers)
        if (user && user->writerId == writerId)
            return user->color ? *user->color : PWColor::kUnset;
    return PWColor::kUnset;
}

std::string PWCollabController::GetNameForWriterId(const std::string& writerId) const {
    for (const auto& [id, user] : mUsers)
        if (user && user->writerId == writerId)
            return user->name;
    return {};
}

std::string PWCollabController::GetWriterIdOf(std::uint64_t sessionId) const {
    if (const auto user = mUsers.find(sessionId); user != mUsers.end())
        return user->second ? user->second->writerId : std::string();
    const auto former = mFormerWriterIds.find(sessionId);
    return former != mFormerWriterIds.end() ? former->second : std::string();
}

PWCollabCursor PWCollabController::GetCursor(std::uint64_t sessionId, unsigned number) const {
    if (const auto user = mUsers.find(sessionId); user != mUsers.end() && user->second)
        if (const auto cursor = user->second->cursors.find(number); cursor != user->second->cursors.end())
            return cursor->second;
    return {};
}

void PWCollabController::SetCursor(unsigned number, std::uint64_t sessionId, const PWCollabCursor& cursor) {
    if (const auto user = mUsers.find(sessionId); user != mUsers.end() && user->second)
        user->second->cursors[number] = cursor;
}

void PWCollabController::MarkEditor(const std::string& name) {
    for (const auto& [id, user] : mUsers)
        if (user)
            user->editor = user->name == name;
}

void PWCollabController::RefreshWriters() {
    std::vector<PWWriter> writers;
    for (const auto& [id, user] : mUsers) {
        if (!user || user->writerId.empty())
            continue;
        const auto known = std::ranges::find(mWriters, user->writerId, &PWWriter::GetID);
        writers.push_back(known != mWriters.end() ? *known : PWWriter(user->name, *user->color, user->writerId));
    }
    // Writers who left keep their place, so that their changes stay theirs.
    for (const PWWriter& writer : mWriters)
        if (std::ranges::find(writers, writer.GetID(), &PWWriter::GetID) == writers.end())
            writers.push_back(writer);
    mWriters = std::move(writers);
}

// ---- Documents

PWCollabDocumentEntry* PWCollabController::FindParticipant(const unsigned& number) {
    const auto found = mDocuments.find(number);
    return found == mDocuments.end() ? nullptr : &found->second;
}

PWDocument* PWCollabController::GetDocument(const unsigned& number) const {
    const auto found = mDocuments.find(number);
    return found == mDocuments.end() ? nullptr : found->second.document.lock().get();
}

void PWCollabController::PublishSharedEntry() {
    const auto found = mDocuments.find(kSharedDocument);
    mHasSharedEntry = found != mDocuments.end();
    mSharedHostId = found != mDocuments.end() ? found->second.hostId : 0;
    mSharedEditorId = found != mDocuments.end() ? found->second.editorId : 0;
}

void PWCollabController::SetDocumentEntry(const unsigned& number, const PWCollabDocumentEntry& entry) {
    const auto document = entry.document.lock();
    if (document)
        document->SetDocumentDelegate(this);
    if (const auto found = mDocuments.find(number); found != mDocuments.end()) {
        if (const auto old = found->second.document.lock(); old && old != document) {
            if (IsHostOf(number) && document)
                document->SetTitle(old->GetTitle());
            old->SetDocumentDelegate(nullptr);
            old->Close();
        }
        found->second = entry;
    } else {
        mDocuments.emplace(number, entry);
    }
    PublishSharedEntry();
}

void PWCollabController::SetEditor(const unsigned& number, const std::uint64_t& editorId) {
    const auto found = mDocuments.find(number);
    if (found == mDocuments.end())
        return;
    found->second.editorId = editorId;
    if (const auto user = mUsers.find(editorId); user != mUsers.end() && user->second)
        MarkEditor(user->second->name);
    found->second.lastEditorId = editorId;
    PublishSharedEntry();
}

bool PWCollabController::IsSharedDocument(PWDocument* document) const {
    PWDocument* shared = GetSharedDocument();
    return shared != nullptr && shared == document;
}

bool PWCollabController::HoldsControl(const unsigned& number) const {
    const auto client = GetClient();
    const auto found = mDocuments.find(number);
    return !client || found == mDocuments.end() || found->second.editorId == client->GetSessionId();
}

bool PWCollabController::IsEditor(const unsigned& number, const std::uint64_t& sessionId) const {
    const auto found = mDocuments.find(number);
    return GetClient() && found != mDocuments.end() && found->second.editorId == sessionId;
}

bool PWCollabController::IsHostOf(const unsigned& number) const {
    const auto found = mDocuments.find(number);
    return found != mDocuments.end() && found->second.hostId == GetSessionId();
}

bool PWCollabController::IsConnected() const {
    const auto client = GetClient();
    return client && client->IsConnected();
}

std::string PWCollabController::GetRoomId() const {
    const auto client = GetClient();
    return client ? client->GetRoomId() : std::string();
}

void PWCollabController::SetRoomId(const std::string& roomId) {
    if (const auto client = GetClient())
        client->SetRoomId(roomId);
}

bool PWCollabController::ConfirmLeave() {
    return !mDelegate || !mChat || mChat->ConfirmLeave();
}

bool PWCollabController::IsShareableDocument(PWDocument* document) {
    return mDelegate && document != nullptr && mDelegate->IsShareableDocument(*this, *document);
}
