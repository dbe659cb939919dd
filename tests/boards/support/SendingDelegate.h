#pragma once

#include "boards/collab/PWDisplayBoardCmdDelegate.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"

#include <string>
#include <utility>
#include <vector>

/// Stands in for a session's command delegate: lets every operation run and, as the session does, writes each
/// outermost one as it completes, which is when the arguments that it points to must still be there.
class SendingDelegate : public PWDisplayBoardCmdDelegate {
public:
    /// Each operation sent: its name and its written form.
    std::vector<std::pair<std::string, std::string>> sent;

    /// The written forms of the operations of that name.
    [[nodiscard]] std::vector<std::string> Sent(std::string_view name) const {
        std::vector<std::string> found;
        for (const auto& [each, bytes] : sent)
            if (each == name)
                found.push_back(bytes);
        return found;
    }

protected:
    bool ShouldPerform(PWScriptBoard& /*board*/) override {
        if (auto* token = const_cast<PWBaseToken*>(GetCurrentToken()); token && !IsInOperation())
            token->SetCompletionHandler([this](PWBaseToken& done) {
                PWMemObject memory;
                PWOStream stream(memory);
                done.Write(stream);
                sent.emplace_back(done.GetName(), std::string(memory.GetBytes()));
            });
        return true;
    }
};
