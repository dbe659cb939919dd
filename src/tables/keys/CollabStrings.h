#pragma once

#include "tables/strings/PWStringResource.h"

/// The texts of a collaboration session.
namespace strings {

inline constexpr auto kCollabConnectionLost = PWStringResource::Create(207);
inline constexpr auto kCollabStartFailed = PWStringResource::Create(210);
inline constexpr auto kRefreshScriptDetail = PWStringResource::Create(214);
inline constexpr auto kCollabVersionMismatch = PWStringResource::Create(218);
inline constexpr auto kCollabCheckForUpdates = PWStringResource::Create(219);
inline constexpr auto kCollabCancel = PWStringResource::Create(220);
inline constexpr auto kPassEditingPrefix = PWStringResource::Create(221);
inline constexpr auto kRefreshScriptQuestion = PWStringResource::Create(244);
inline constexpr auto kWantsToEditSuffix = PWStringResource::Create(245);
inline constexpr auto kCollabIndent = PWStringResource::Create(246);
inline constexpr auto kWantsToCollaborate = PWStringResource::Create(247);
inline constexpr auto kCollabLineEnd = PWStringResource::Create(252);

} // namespace strings

/// The system's own texts of a collaboration session.
namespace collab::texts {
inline constexpr char kConnectingTitle[] = "Initiating Collaboration";
inline constexpr char kConnectingMessage[] = "Connecting to service...";
inline constexpr char kWaitingForHost[] = "Waiting for approval to join session from Host.";
inline constexpr char kJoinFailed[] = "Could not connect. Please double-check the Session ID and try again.";
inline constexpr char kHostDenied[] =
    "The Host denied you entry to this session. Please double-check the Session ID with your session Host.";
inline constexpr char kStillWorking[] = "Are you still working?\nIf not your connection will close in %d seconds \n(%s).";
inline constexpr char kKeepWorking[] = "Keep Working";
inline constexpr char kAllowDetail[] = "Allow %s into the session?";
inline constexpr char kAllow[] = "Allow";
inline constexpr char kDeny[] = "Deny";
inline constexpr char kRejoin[] = "%s would like to rejoin your session.";
inline constexpr char kApprove[] = "Approve";
inline constexpr char kRefresh[] = "Refresh";
inline constexpr char kSessionInProgress[] = "Session already in progress.";
inline constexpr char kTooLargeToShare[] = "This script is too large to share in a collaboration session.";
inline constexpr char kEditTooLargeToShare[] = "This change is too large to share in a collaboration session.";
} // namespace collab::texts
