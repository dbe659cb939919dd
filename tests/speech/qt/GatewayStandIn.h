#pragma once

#include "core/PWScopedHandler.h"
#include "tests/platform/qt/net/PythonHttpsServer.h"

#include <string>
#include <vector>

/// A voice gateway on 127.0.0.1, on a port of its own, with the network tests' certificate. It answers from files:
/// "voices.json" for the voice list, "answers/ID.json" or else the bytes of "audio/ID.mp3" for speech in voice ID,
/// and "files/PATH" for a GET of PATH. Speech in the voice "huge" announces a gigabyte, in "cutoff" hangs up part
/// way, in "slow" says nothing for longer than a client waits, and in "trickle" sends a byte a tenth of a second for
/// ten seconds; the voice list does the same when "list.txt" names one of those, and so does a GET of a file of one
/// of those names. It writes down every request it reads, and the most it served at once.
class GatewayStandIn {
public:
    GatewayStandIn();

    /// "127.0.0.1:port", the setting's form.
    [[nodiscard]] std::string GetHost() const { return mServer.GetHost(); }
    void Write(const std::string& name, const std::string& bytes) const { mServer.Folder().Write(name, bytes); }
    /// A line for each request: "GET /path" or "POST method voice_id text".
    [[nodiscard]] std::vector<std::string> GetLog() const { return ReadLines("log.txt"); }
    /// The body of each POST as it came, a line each.
    [[nodiscard]] std::vector<std::string> GetEnvelopes() const { return ReadLines("envelopes.txt"); }
    [[nodiscard]] int GetMostAtOnce() const;
    /// Clients trust the stand-in's certificate while the result lives.
    [[nodiscard]] PWScopedHandler Trust() const { return PythonHttpsServer::Trust(); }

private:
    [[nodiscard]] std::vector<std::string> ReadLines(const std::string& name) const;

    PythonHttpsServer mServer;
};
