#include "tests/speech/qt/GatewayStandIn.h"

#include <sstream>

namespace {

constexpr const char* kHandler = R"PY(
import json, threading, time
lock = threading.Lock()
state = {"now": 0, "most": 0}

def note(line):
    with lock:
        with open(os.path.join(root, "log.txt"), "a") as log:
            log.write(line + "\n")

def read(*parts):
    path = os.path.join(root, *parts)
    return open(path, "rb").read() if os.path.isfile(path) else None

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args):
        pass
    def done(self):
        # A request stops counting as under way just before its answer goes: the client may send its next one the
        # moment it has read this one, before this thread runs again.
        if getattr(self, "counted", False):
            self.counted = False
            with lock:
                state["now"] -= 1
    def answer(self, status, body, kind="application/json"):
        self.done()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def misbehave(self, kind):
        if kind == "huge":
            # Announces more than any answer may weigh, and starts to send it.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(1 << 30))
            self.end_headers()
            self.wfile.write(b"[" * 65536)
            return True
        if kind == "cutoff":
            # Promises a whole answer and hangs up a few bytes into it.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "4096")
            self.end_headers()
            self.wfile.write(b'{"statusCode":200,"body":{"data":[1,2,')
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return True
        if kind == "trickle":
            # Promises a whole answer and sends it a byte a tenth of a second, never pausing as long as a client
            # waits, for ten seconds, and then hangs up.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "4096")
            self.end_headers()
            for _ in range(100):
                try:
                    self.wfile.write(b" ")
                    self.wfile.flush()
                except OSError:
                    break
                time.sleep(0.1)
            self.close_connection = True
            return True
        if kind == "slow":
            # Says nothing for longer than a client waits.
            time.sleep(45)
            return True
        return False
    def do_GET(self):
        note("GET " + self.path)
        if self.misbehave(os.path.splitext(os.path.basename(self.path))[0]):
            return
        body = read("files", self.path.lstrip("/"))
        self.answer(200, body, "audio/mpeg") if body is not None else self.answer(404, b"")
    def do_POST(self):
        with lock:
            state["now"] += 1
            self.counted = True
            state["most"] = max(state["most"], state["now"])
            with open(os.path.join(root, "most.txt"), "w") as most:
                most.write(str(state["most"]))
        try:
            raw = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            with lock:
                with open(os.path.join(root, "envelopes.txt"), "ab") as envelopes:
                    envelopes.write(raw + b"\n")
            envelope = json.loads(raw)
            request = envelope["body"]
            voice = request.get("voice_id", "")
            note("POST %s %s %s" % (envelope["method"], voice, request["text"]))
            if envelope["method"] == "GET":
                # The list misbehaves as "list.txt" names, as a speech does for its voice.
                if not self.misbehave((read("list.txt") or b"").decode()):
                    self.answer(200, read("voices.json") or b"")
                return
            time.sleep(0.1)
            if self.misbehave(voice):
                return
            special = read("answers", voice + ".json")
            if special is not None:
                self.answer(200, special)
                return
            audio = read("audio", voice + ".mp3") or b""
            self.answer(200, json.dumps({"statusCode": 200, "body": {"data": list(audio)}}).encode())
        finally:
            self.done()
)PY";

} // namespace

GatewayStandIn::GatewayStandIn() : mServer(kHandler) {}

std::vector<std::string> GatewayStandIn::ReadLines(const std::string& name) const {
    std::vector<std::string> lines;
    std::istringstream file(mServer.Folder().Read(name));
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

int GatewayStandIn::GetMostAtOnce() const {
    try {
        return std::stoi(mServer.Folder().Read("most.txt"));
    } catch (const std::exception&) {
        return 0;
    }
}
