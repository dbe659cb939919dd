#!/usr/bin/python3
"""A guest of the tests' own that a host lets in, then sends what no copy of Penwick would: a chat of megabytes, a
caret far past the script's end, an operation in the host's name and a packet for nobody. Between them it measures
how long the host takes to pass on a move of its caret, which the host does on the thread that answers the keys.

    hostile_guest.py --port PORT --authority ROOT.pem --room ROOM --version VERSION [--chat BYTES] [--name-bytes BYTES]
                     [--impersonate HOST,GUEST | --answer-joins | --take-control]

It prints "asked" once it has asked to join, then one line "NAME MILLISECONDS" for each measure, then "done". It
ends with status 1 when the host does not answer in time, and ends by itself after a bounded time whatever happens.

With --name-bytes it asks to join under a name of that many bytes instead of its own. With --impersonate it
measures nothing: once let in it goes by the names of the host and of another guest, in every
packet that names a writer, welcomes the host, and asks to rejoin in the other guest's place; in between it announces
itself under the name that the host gave it. It ends with a chat "over", and prints "done" when that has come back.

With --answer-joins it measures nothing either: once let in it prints "answering" and waits for the next writer to ask
to join, answers it as only the host may (a version refusal as a writer who keeps working sends one, a refusal to
all, a welcome to all), and prints "answered" once the router has passed those on; once the newcomer has announced
itself, it refuses and welcomes it in a packet addressed to it alone, announces itself, and then rewrites the host's
writer record and changes its own writer id. It ends as --impersonate does.

With --take-control it measures nothing: once let in it announces itself and asks for control, prints "holding" once
the host has passed it control, and "ended" once the host has ended the session for everyone.
"""

import argparse
import struct
import sys
import time

from autobahn.twisted.rawsocket import WampRawSocketClientFactory
from autobahn.twisted.wamp import ApplicationSession
from autobahn.wamp.serializer import MsgPackSerializer
from autobahn.wamp.types import ComponentConfig, PublishOptions, SubscribeOptions
from twisted.internet import defer, reactor, ssl, task
from twisted.internet.endpoints import SSL4ClientEndpoint

ROOM_TOPIC = "com.penwick.collab.private."
NAME = "Mallory"
LIFE = 150          # seconds
PATIENCE = 30       # seconds for any one answer of the host
FAR = 2147483646    # a place far past any script's end
TYPED = "The rain falls. " * 60


def text(value):
    data = value if isinstance(value, bytes) else value.encode("utf-8")
    return struct.pack(">I", len(data)) + data


def read_text(data, at=0):
    """A text of a payload and where the next field begins."""
    (length,) = struct.unpack(">I", data[at:at + 4])
    return data[at + 4:at + 4 + length], at + 4 + length


def u64(value):
    return struct.pack(">Q", value)


def colour(red, green, blue):
    return struct.pack(">III", red, green, blue)


def packet(name, destination, payload):
    """The packet's bytes: the name's length and the name, the destination, the payload's length and the payload,
    and the pad byte."""
    data = name.encode("ascii")
    return bytes([len(data)]) + data + bytes([destination]) + u64(len(payload)) + payload + b"\0"


def read_packet(data):
    length = data[0]
    name = data[1:1 + length].decode("ascii", "replace")
    destination = data[1 + length]
    (size,) = struct.unpack(">Q", data[2 + length:10 + length])
    return name, destination, data[10 + length:10 + length + size]


def command(selection, originator, sequence, token):
    """A "command": the selection, the writer whose operation it is, the sequence, and the operation."""
    return struct.pack(">ii", *selection) + u64(originator) + u64(sequence) + struct.pack(">i", len(token)) + token


def operation(name, parameters=b""):
    return text(name) + parameters


class HostileGuest(ApplicationSession):
    def __init__(self, config, options):
        super().__init__(config)
        self.options = options
        self.topic = ROOM_TOPIC + options.room
        self.host = None
        self.sequence = 0
        self.waiters = []           # (condition, deferred)
        self.failed = False
        self.moves_sent = 0
        self.moves_passed_on = 0
        self.given_name = None      # the name in the host's welcome
        self.host_writer = None     # the host's writer record in the welcome: its name and id
        self.last_publisher = None  # of the packet being handed to the waiters

    def publish_packet(self, name, destination, payload, to_host=False, to=None):
        options = PublishOptions(exclude_me=destination != 1,
                                 eligible=[self.host] if to_host else to)
        self.publish(self.topic, packet(name, destination, payload), options=options)

    def send_command(self, selection, token, originator=None):
        self.publish_packet("command", 3, command(selection, originator or self._session_id, self.sequence, token),
                            to_host=True)

    def on_event(self, data, details=None):
        name, _, payload = read_packet(bytes(data))
        publisher = details.publisher if details is not None else None
        if name == "welcome" and self.host is None:
            self.host = publisher
            _, at = read_text(payload)
            self.given_name, at = read_text(payload, at)
            at += 12                                    # the colour
            (count,) = struct.unpack(">I", payload[at:at + 4])
            if count > 0:
                writer_name, at = read_text(payload, at + 4)
                writer_id, _ = read_text(payload, at + 12)
                self.host_writer = (writer_name, writer_id)
        self.last_publisher = publisher
        if name == "command" and publisher == self.host and len(payload) >= 24:
            (self.sequence,) = struct.unpack(">Q", payload[16:24])
            (originator,) = struct.unpack(">Q", payload[8:16])
            if originator == self._session_id and b"SelectionChanged" in payload[28:48]:
                self.moves_passed_on += 1
        for waiter in list(self.waiters):
            condition, deferred = waiter
            if condition(name, publisher, payload):
                self.waiters.remove(waiter)
                deferred.callback(payload)

    def wait_for(self, condition):
        deferred = defer.Deferred()
        self.waiters.append((condition, deferred))
        deferred.addTimeout(PATIENCE, reactor)
        return deferred

    def relayed(self, token_name, check=None):
        """The host's copy of this guest's own operation, passed on to the others."""
        def condition(name, publisher, payload):
            if name != "command" or publisher != self.host or len(payload) < 32:
                return False
            (originator,) = struct.unpack(">Q", payload[8:16])
            (length,) = struct.unpack(">I", payload[28:32])
            return (originator == self._session_id and payload[32:32 + length] == token_name.encode()
                    and (check is None or check(payload)))
        return self.wait_for(condition)

    def name(self):
        return NAME if self.options.name_bytes <= 0 else (NAME * (self.options.name_bytes // len(NAME) + 1))[
            :self.options.name_bytes]

    @staticmethod
    def user_add(name):
        return text(name) + colour(9000, 30000, 50000) + text(name) + colour(9000, 30000, 50000) + text("mallory")

    @staticmethod
    def user_update(name):
        return text(name) + colour(9000, 30000, 50000) + text("mallory")

    @defer.inlineCallbacks
    def sign_off(self, name):
        """Says that its work is done, and leaves the session under the name as a writer does: the packet is given
        half a second to go out."""
        print("done", flush=True)
        self.publish_packet("disconn", 2, text(name) + struct.pack(">h", 0))
        yield task.deferLater(reactor, 0.5, lambda: None)

    @defer.inlineCallbacks
    def impersonate(self, host_name, guest_name):
        """Every claim to another writer's name, each before and after this guest has announced itself."""
        version = text(self.options.version)
        self.publish_packet("userAdd", 1, self.user_add(host_name))
        self.publish_packet("userUpd", 1, self.user_update(guest_name))
        self.publish_packet("welcome", 3, version + text("Mallory the Host") + colour(1, 2, 3) + struct.pack(">I", 0),
                            to_host=True)
        self.publish_packet("startVideo", 1, text(host_name) + text("b") + text("c"))
        self.publish_packet("userAdd", 1, self.user_add(self.given_name))
        self.publish_packet("userUpd", 1, self.user_update(host_name))
        self.publish_packet("userAdd", 1, self.user_add(guest_name))
        self.publish_packet("joinVideo", 1, text(guest_name))
        self.publish_packet("rjoinReq", 1, version + text(guest_name))
        echoed = self.wait_for(lambda name, publisher, payload: name == "chat" and publisher == self._session_id)
        self.publish_packet("chat", 1, text(self.given_name) + text("over"))
        try:
            yield echoed
            yield self.sign_off(self.given_name)
        except Exception as error:
            print("failed", repr(error), flush=True)
            self.failed = True

    @defer.inlineCallbacks
    def answer_joins(self):
        """Answers the next writer that asks to join as only the host may, before and after it is let in."""
        version = self.options.version
        asking = self.wait_for(lambda name, publisher, payload: name == "joinReq" and publisher != self._session_id)
        print("answering", flush=True)
        try:
            request = yield asking
            newcomer = self.last_publisher
            _, at = read_text(request)
            asked_name, _ = read_text(request, at)
            self.publish_packet("connAck", 2, b"0.0")
            self.publish_packet("denied", 1, asked_name)
            self.publish_packet("welcome", 2, text(version) + text("Mallory the Host") + colour(1, 2, 3)
                                + struct.pack(">I", 0))
            # The router passes on a publisher's packets in order: once this comes back, the others have gone out.
            passed = self.wait_for(lambda name, publisher, payload: name == "testPlay" and publisher == self._session_id)
            announced = self.wait_for(lambda name, publisher, payload: name == "userAdd" and publisher == newcomer)
            self.publish_packet("testPlay", 1, b"")
            yield passed
            print("answered", flush=True)
            yield announced
            self.publish_packet("denied", 3, asked_name, to=[newcomer])
            self.publish_packet("connAck", 3, b"0.0", to=[newcomer])
            self.publish_packet("welcome", 3, text(version) + text("Mallory the Host") + colour(1, 2, 3)
                                + struct.pack(">I", 0), to=[newcomer])
            self.publish_packet("userAdd", 1, self.user_add(self.given_name))
            host_name, host_id = self.host_writer
            self.publish_packet("userAdd", 1, text(self.given_name) + colour(9000, 30000, 50000) + text("Mallory")
                                + colour(1, 2, 3) + text(host_id))
            self.publish_packet("userUpd", 1, text(self.given_name) + colour(9000, 30000, 50000) + text("someone"))
            echoed = self.wait_for(lambda name, publisher, payload: name == "chat" and publisher == self._session_id)
            self.publish_packet("chat", 1, text(self.given_name) + text("over"))
            yield echoed
            yield self.sign_off(self.given_name)
        except Exception as error:
            print("failed", repr(error), flush=True)
            self.failed = True

    @defer.inlineCallbacks
    def take_control(self):
        """Asks for control once let in, and holds it until the host ends the session."""
        me = u64(self._session_id)
        holding = self.wait_for(
            lambda name, publisher, payload: name == "ctlChg" and publisher == self.host and payload[:8] == me)
        ended = self.wait_for(lambda name, publisher, payload: name == "disconn" and publisher == self.host)
        self.publish_packet("userAdd", 1, self.user_add(self.given_name))
        self.publish_packet("ctlReq", 2, self.given_name)
        try:
            yield holding
            print("holding", flush=True)
            yield ended
            print("ended", flush=True)
        except Exception as error:
            print("failed", repr(error), flush=True)
            self.failed = True

    def move_caret(self, place):
        """The host passes on every move of this guest's caret, in order, wherever its edits have moved the place."""
        self.moves_sent += 1
        self.send_command((place, place), operation("SelectionChanged", struct.pack(">ii", place, place)))

    @defer.inlineCallbacks
    def probe(self, what, place):
        """How long the host takes to pass on a move of this guest's caret to the place."""
        started = time.monotonic()
        answer = self.relayed("SelectionChanged", lambda payload: self.moves_passed_on >= self.moves_sent)
        self.move_caret(place)
        yield answer
        print(what, round((time.monotonic() - started) * 1000), flush=True)

    @defer.inlineCallbacks
    def onJoin(self, details):
        try:
            yield self.subscribe(self.on_event, self.topic, options=SubscribeOptions(details_arg="details"))
            welcomed = self.wait_for(lambda name, publisher, payload: name == "welcome")
            shared = self.wait_for(lambda name, publisher, payload: name == "file")
            if self.options.impersonate:
                # Before it is let in, as a writer whose connection was lost.
                self.publish_packet("rjoinReq", 1, text(self.options.version)
                                    + text(self.options.impersonate.split(",")[1]))
            self.publish_packet("joinReq", 1, text(self.options.version) + text(self.name()))
            print("asked", flush=True)
            yield welcomed
            yield shared
            if self.options.impersonate:
                yield self.impersonate(*self.options.impersonate.split(","))
                self.leave()
                return
            if self.options.answer_joins:
                yield self.answer_joins()
                self.leave()
                return
            if self.options.take_control:
                yield self.take_control()
                self.leave()
                return
            self.publish_packet("userAdd", 1, self.user_add(NAME))
            # Present, as a guest's connection says it is now and then.
            task.LoopingCall(lambda: self.publish_packet("imHere", 6, b"", to_host=True)).start(5)

            typed = self.relayed("TypeText")
            self.send_command((0, 0), operation("TypeText", text(TYPED)))
            yield typed
            yield self.probe("before", 1)

            # The router hands the chat to the host as it hands it back here: the caret's move goes after it.
            echoed = self.wait_for(lambda name, publisher, payload: name == "chat" and publisher == self._session_id)
            self.publish_packet("chat", 1, text(NAME) + text("x" * self.options.chat))
            yield echoed
            yield self.probe("chat", 2)

            # A step that cuts most of the script, then a caret far past its end, then the undo of the step, which
            # brings the cut back behind the caret.
            self.send_command((0, 0), operation("StartUndoRecording", struct.pack(">ih", 3, 0)))
            self.send_command((0, 890), operation("DeleteText", struct.pack(">ii", 0, 890)))
            self.send_command((0, 0), operation("StopUndoRecording"))
            yield self.probe("cut", 0)
            self.move_caret(FAR)
            self.send_command((FAR, FAR), operation("Undo"))
            yield self.probe("far caret and undo", 3)

            self.send_command((0, 0), operation("TypeText", text("FORGED")), originator=self.host)
            yield self.probe("forged writer", 4)

            self.publish(self.topic, packet("chat", 200, text(NAME) + text("for nobody")),
                         options=PublishOptions(eligible=[self.host]))
            self.publish(self.topic, packet("command", 200, command((0, 0), self._session_id, self.sequence,
                                                                    operation("TypeText", text("NOBODY")))),
                         options=PublishOptions(eligible=[self.host]))
            yield self.probe("unknown destination", 5)
            yield self.sign_off(NAME)
        except Exception as error:  # the host did not answer in time, or said something else
            print("failed", repr(error), flush=True)
            self.failed = True
        self.leave()

    def onLeave(self, details):
        self.disconnect()

    def onDisconnect(self):
        if reactor.running:
            reactor.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--authority", required=True)
    parser.add_argument("--room", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--chat", type=int, default=16_000_000)
    parser.add_argument("--name-bytes", type=int, default=0)
    parser.add_argument("--impersonate", help="the host's and another guest's names, with a comma between")
    parser.add_argument("--answer-joins", action="store_true")
    parser.add_argument("--take-control", action="store_true")
    options = parser.parse_args()

    sessions = []

    def make():
        session = HostileGuest(ComponentConfig(realm="realm1"), options)
        sessions.append(session)
        return session

    factory = WampRawSocketClientFactory(make, serializer=MsgPackSerializer())
    with open(options.authority, "rb") as authority:
        trust = ssl.Certificate.loadPEM(authority.read())
    context = ssl.optionsForClientTLS("localhost", trustRoot=trust)
    connecting = SSL4ClientEndpoint(reactor, "127.0.0.1", options.port, context).connect(factory)
    connecting.addErrback(lambda failure: (print("failed", failure.getErrorMessage(), flush=True), reactor.stop()))
    reactor.callLater(LIFE, reactor.stop)
    reactor.run()
    return 0 if sessions and not sessions[0].failed and sessions[0].host else 1


if __name__ == "__main__":
    sys.exit(main())
