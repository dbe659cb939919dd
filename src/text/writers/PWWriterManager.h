#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWObserver.h"
#include "text/writers/PWWriter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class PWChangeTracker;

/// A writer's place in a document's list, from 1. Tracked changes carry it.
using WriterNumber = std::int16_t;
inline constexpr WriterNumber kNoWriter = 0;
inline constexpr WriterNumber kUnlistedWriter = -1;

namespace notifications {
inline constexpr std::string_view kCurrentWriterReset = "PWWriter-currentWriterReset";
} // namespace notifications

/// The current writer has changed name or colour.
class PWWriterResetMessage : public PWTypedMessage<notifications::kCurrentWriterReset> {
public:
    PWWriterResetMessage(PWWriter before, PWWriter after) : mBefore(std::move(before)), mAfter(std::move(after)) {}

    [[nodiscard]] const PWWriter& GetOldWriter() const { return mBefore; }
    [[nodiscard]] const PWWriter& GetNewWriter() const { return mAfter; }

private:
    PWWriter mBefore;
    PWWriter mAfter;
};

/// A shared session, which may decide on whose behalf changes are being made.
class PWWriterSessionSource {
public:
    virtual ~PWWriterSessionSource() = default;
    [[nodiscard]] virtual std::optional<WriterNumber> GetCurrentWriterIndex() const = 0;
};

/// The writers who have worked on a document. It follows changes to the current writer.
class PWWriterManager : private PWObserver {
public:
    /// The source of the markup state may be null.
    explicit PWWriterManager(const PWChangeTracker* markupStateSource);
    PWWriterManager(const PWWriterManager&) = delete;
    PWWriterManager& operator=(const PWWriterManager&) = delete;

    /// Does nothing when a writer with that identifier is listed.
    void AddWriter(const PWWriter& writer);
    /// `kNoWriter` while markup is paused; `kUnlistedWriter` when the current writer is not listed.
    [[nodiscard]] WriterNumber GetCurrentWriterIndex() const;
    /// `kUnlistedWriter` when there is none.
    [[nodiscard]] WriterNumber FindWriter(std::string_view id) const;
    /// A nameless writer for a number that is not in the list.
    [[nodiscard]] const PWWriter& GetWriter(WriterNumber number) const;
    [[nodiscard]] int GetWriterCount() const { return static_cast<int>(mWriters.size()); }
    [[nodiscard]] const std::vector<PWWriter>& GetWriters() const { return mWriters; }
    void ReplaceWriter(WriterNumber number, const PWWriter& writer);
    void SetWriters(std::vector<PWWriter> writers) { mWriters = std::move(writers); }
    /// Replaces an entry, for `kNoWriter` the current writer's own, with the current writer.
    void UpdateWriter(WriterNumber number);

    void SetMarkupStateSource(const PWChangeTracker* source) { mMarkupStateSource = source; }
    void SetSessionSource(std::weak_ptr<PWWriterSessionSource> source) { mSessionSource = std::move(source); }
    /// Whether the document is being written in a shared session.
    [[nodiscard]] bool IsInSession() const { return !mSessionSource.expired(); }

private:
    void Notify(const PWNotification& notification) override;
    [[nodiscard]] bool IsListed(WriterNumber number) const { return number >= 1 && number <= GetWriterCount(); }

    const PWChangeTracker* mMarkupStateSource;
    std::vector<PWWriter> mWriters;
    std::weak_ptr<PWWriterSessionSource> mSessionSource;
    PWWriter mNobody;
};
