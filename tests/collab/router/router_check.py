#!/usr/bin/python3
"""Drives the test router with autobahn's own RawSocket client: three writers join, and the routing rules hold.

    router_check.py PORT AUTHORITY.pem

Exits 0 when every check passed; otherwise prints what failed and exits 1.
"""

import sys

from autobahn.twisted.rawsocket import WampRawSocketClientFactory
from autobahn.twisted.wamp import ApplicationSession
from autobahn.wamp.serializer import MsgPackSerializer
from autobahn.wamp.types import ComponentConfig, PublishOptions, SubscribeOptions
from twisted.internet import defer, reactor, ssl, task
from twisted.internet.endpoints import SSL4ClientEndpoint

TOPIC = "com.penwick.collab.private.CHECK"
failures = []


def check(condition, text):
    if not condition:
        failures.append(text)


class Writer(ApplicationSession):
    def __init__(self, config, ready):
        super().__init__(config)
        self.ready = ready
        self.events = []

    async def onJoin(self, details):
        await self.subscribe(lambda *args, details=None: self.events.append((args, details.publisher)),
                             TOPIC, options=SubscribeOptions(details_arg="details"))
        self.ready.callback(self)


async def connect(port, authority):
    ready = defer.Deferred()
    factory = WampRawSocketClientFactory(lambda: Writer(ComponentConfig("realm1"), ready),
                                         serializer=MsgPackSerializer())
    options = ssl.optionsForClientTLS("localhost", trustRoot=authority)
    await SSL4ClientEndpoint(reactor, "127.0.0.1", port, options).connect(factory)
    return await ready


async def run(port, authority):
    a = await connect(port, authority)
    b = await connect(port, authority)
    c = await connect(port, authority)
    room = await a.call("com.penwick.collab.get_room_id")
    other = await a.call("com.penwick.collab.get_room_id")
    check(isinstance(room, str) and len(room) == 32 and room != other, "room ids are fresh 128-bit ids")
    check(await b.call("com.penwick.collab.still_there") is True, "still_there answers true")

    def publish(writer, payload, **options):
        writer.publish(TOPIC, payload, options=PublishOptions(**options))

    publish(a, b"to-all", exclude_me=True, eligible=[])
    publish(a, b"to-b", exclude_me=True, eligible=[b._session_id])
    publish(a, b"echo", exclude_me=False, eligible=[a._session_id])
    await task.deferLater(reactor, 0.5, lambda: None)

    def received(writer):
        return [(args[0], publisher) for args, publisher in writer.events]

    check(received(a) == [(b"echo", a._session_id)], "exclude_me false echoes: %r" % received(a))
    check(received(b) == [(b"to-all", a._session_id), (b"to-b", a._session_id)],
          "an empty eligible reaches everyone, a list only those in it: %r" % received(b))
    check(received(c) == [(b"to-all", a._session_id)], "eligible keeps others out: %r" % received(c))

    for writer in (a, b, c):
        writer.leave("wamp.error.close_realm")


def main():
    port = int(sys.argv[1])
    with open(sys.argv[2], "rb") as pem:
        authority = ssl.Certificate.loadPEM(pem.read())
    done = defer.ensureDeferred(run(port, authority))
    done.addErrback(lambda failure: failures.append(str(failure.value)))
    done.addBoth(lambda _: reactor.callLater(0.2, reactor.stop))
    reactor.callLater(20, lambda: (failures.append("timed out"), reactor.stop()))
    reactor.run()
    for failure in failures:
        print("router check failed:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
