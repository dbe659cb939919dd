#pragma once

#include <memory>
#include <string>
#include <string_view>

class PWCollabController;
class PWDocument;
class PWSPDocument;
class PWXMLDocument;

/// The program's side of collaboration: the one controller with the application's delegate, the Collaborate
/// command, and the links and command-line rooms that join a session.
namespace CollabShell {

/// Installs the collaboration factory with its windows.
void Install();
/// Made on first use; the application's delegate is given to it once per process.
[[nodiscard]] std::shared_ptr<PWCollabController> GetController();

/// Offered only once the settings name a server.
[[nodiscard]] bool IsOffered();
[[nodiscard]] bool CanCollaborate();
/// The host/join sheet, and then the session that the writer chose.
void OnCollaborate();

[[nodiscard]] bool IsCollabLink(std::string_view request);
/// The room named by a "pwcollab:" link, percent-decoded and in capitals; empty when it names none.
[[nodiscard]] std::string GetLinkRoom(std::string_view link);
/// Joins the room as the writer of this installation; false when no session could be prepared.
bool JoinRoom(const std::string& roomId);

/// Opens the script that a host shared in a window of its own, or in place of the one given; null when it could
/// not be read.
[[nodiscard]] std::shared_ptr<PWSPDocument> OpenReceivedScript(PWXMLDocument& reader,
                                                               const std::shared_ptr<PWDocument>& into);

} // namespace CollabShell
