#include "text/writers/PWWriterManager.h"

#include "core/messaging/PWNotificationCenter.h"
#include "text/writers/PWChangeTracker.h"

#include <algorithm>

PWWriterManager::PWWriterManager(const PWChangeTracker* markupStateSource) : mMarkupStateSource(markupStateSource) {
    pw::Notifications().AddObserver(this, notifications::kCurrentWriterReset);
}

void PWWriterManager::AddWriter(const PWWriter& writer) {
    if (FindWriter(writer.GetID()) == kUnlistedWriter)
        mWriters.push_back(writer);
}

WriterNumber PWWriterManager::GetCurrentWriterIndex() const {
    if (mMarkupStateSource && mMarkupStateSource->GetTrackingState() == TrackingState::Paused)
        return kNoWriter;
    const auto session = mSessionSource.lock();
    if (const auto number = session ? session->GetCurrentWriterIndex() : std::nullopt)
        return *number;
    return FindWriter(PWWriter::GetCurrentWriter().GetID());
}

WriterNumber PWWriterManager::FindWriter(std::string_view id) const {
    const auto found = std::ranges::find(mWriters, id, &PWWriter::GetID);
    return found == mWriters.end() ? kUnlistedWriter : static_cast<WriterNumber>(found - mWriters.begin() + 1);
}

const PWWriter& PWWriterManager::GetWriter(WriterNumber number) const {
    return IsListed(number) ? mWriters[number - 1] : mNobody;
}

void PWWriterManager::ReplaceWriter(WriterNumber number, const PWWriter& writer) {
    if (IsListed(number))
        mWriters[number - 1] = writer;
}

void PWWriterManager::UpdateWriter(WriterNumber number) {
    ReplaceWriter(number == kNoWriter ? GetCurrentWriterIndex() : number, PWWriter::GetCurrentWriter());
}

void PWWriterManager::Notify(const PWNotification& notification) {
    if (const auto* reset = notification.GetMessageAs<PWWriterResetMessage>())
        UpdateWriter(FindWriter(reset->GetOldWriter().GetID()));
}
