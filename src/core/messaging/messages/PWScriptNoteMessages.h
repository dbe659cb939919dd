#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

/// A message about one script note.
template <const std::string_view& Name>
class PWScriptNoteMessage : public PWTypedMessage<Name> {
public:
    /// For closing a popover: whichever is open.
    static constexpr int kAnyNote = -1;

    explicit PWScriptNoteMessage(int noteID) : mNoteID(noteID) {}

    [[nodiscard]] int GetNoteID() const { return mNoteID; }

private:
    int mNoteID;
};

using PWCloseScriptNotePopoverMessage = PWScriptNoteMessage<notifications::kCloseScriptNotePopover>;
using PWDidShowScriptNoteDialogMessage = PWScriptNoteMessage<notifications::kDidShowScriptNoteDialog>;
using PWScriptNoteDeletedMessage = PWScriptNoteMessage<notifications::kScriptNoteDeleted>;
using PWSelectScriptNoteMessage = PWScriptNoteMessage<notifications::kSelectScriptNote>;
using PWNavigateScriptNoteMessage = PWScriptNoteMessage<notifications::kNavigateScriptNote>;
using PWNavigateScriptNoteNoScrollMessage = PWScriptNoteMessage<notifications::kNavigateScriptNoteNoScroll>;
