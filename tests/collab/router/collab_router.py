#!/usr/bin/python3
"""A small WAMP router for the collaboration tests.

It speaks RawSocket with MessagePack over TLS, knows one realm ("realm1"), relays publications by their
"exclude_me" and "eligible" options with the publisher disclosed, and answers the two procedures that a
collaboration session calls. Like a strict router, it honours each option, and discloses the publisher, only for a
client whose HELLO announced the feature (as publisher, and as subscriber for the publisher). It prints the port it
listens on, then runs until its life is over: the tests give it one, and a router started by hand to serve two copies
of Penwick runs until it is stopped (Ctrl+C). SIGUSR1 has it end every session with a GOODBYE of its own, as a
router that shuts down does, and close each connection once the client has answered; SIGUSR2 has it cut the
connection of the writer that joined last, with no word, as a link that drops does.

    collab_router.py --cert SERVER_CHAIN.pem --key SERVER_KEY.pem [--port 0] [--life SECONDS]
"""

import argparse
import secrets
import signal
import sys

from autobahn.twisted.rawsocket import WampRawSocketServerFactory
from autobahn.wamp import message, role
from autobahn.wamp.serializer import MsgPackSerializer
from twisted.internet import reactor, ssl

REALM = "realm1"
ROOM_ID_PROCEDURE = "com.penwick.collab.get_room_id"
STILL_THERE_PROCEDURE = "com.penwick.collab.still_there"


class Router:
    def __init__(self):
        self.sessions = {}          # session id -> RouterSession
        self.topics = {}            # topic -> {session id: subscription id}
        self.next_id = 1

    def new_id(self):
        self.next_id += 1
        return self.next_id

    def publish(self, sender, msg):
        exclude_me = msg.exclude_me if sender.announced("publisher", "publisher_exclusion") else None
        listed = sender.announced("publisher", "subscriber_blackwhite_listing")
        eligible = set(msg.eligible) if listed and msg.eligible else None
        disclosed = sender.announced("publisher", "publisher_identification")
        subscribers = self.topics.get(msg.topic, {})
        publication = self.new_id()
        for session_id, subscription in list(subscribers.items()):
            if session_id == sender.session_id and exclude_me is not False:
                continue
            if eligible is not None and session_id not in eligible:
                continue
            target = self.sessions.get(session_id)
            if target is not None:
                publisher = sender.session_id if disclosed and target.announced(
                    "subscriber", "publisher_identification") else None
                target.send(message.Event(subscription, publication, args=msg.args, kwargs=msg.kwargs,
                                          publisher=publisher))
        if msg.acknowledge:
            sender.send(message.Published(msg.request, publication))

    def goodbye(self):
        for session in list(self.sessions.values()):
            session.closing = True
            session.send(message.Goodbye("wamp.close.system_shutdown"))

    def cut_newest(self):
        if self.sessions:
            newest = list(self.sessions.values())[-1]
            self.drop(newest)
            newest.transport.abort()

    def drop(self, session):
        self.sessions.pop(session.session_id, None)
        for subscribers in self.topics.values():
            subscribers.pop(session.session_id, None)


class RouterSession:
    """One client connection: the transport handler that the RawSocket protocol drives."""

    def __init__(self, router):
        self.router = router
        self.transport = None
        self.session_id = None
        self.subscriptions = {}     # subscription id -> topic
        self.closing = False        # the router said GOODBYE first: the client's is the answer
        self.roles = {}             # role -> the features that the client's HELLO announced

    def announced(self, role, feature):
        return bool(getattr(self.roles.get(role), feature, False))

    def onOpen(self, transport):
        self.transport = transport

    def send(self, msg):
        if self.transport is not None and self.transport.isOpen():
            self.transport.send(msg)

    def onMessage(self, msg):
        if self.session_id is None:
            if not isinstance(msg, message.Hello) or msg.realm != REALM:
                self.send(message.Abort("wamp.error.no_such_realm"))
                self.transport.close()
                return
            self.session_id = secrets.randbelow(2 ** 53 - 1) + 1
            self.roles = msg.roles or {}
            self.router.sessions[self.session_id] = self
            roles = {"broker": role.RoleBrokerFeatures(publisher_identification=True,
                                                         publisher_exclusion=True,
                                                         subscriber_blackwhite_listing=True),
                     "dealer": role.RoleDealerFeatures(call_timeout=True)}
            self.send(message.Welcome(self.session_id, roles, realm=REALM))
        elif isinstance(msg, message.Subscribe):
            subscription = self.router.new_id()
            self.subscriptions[subscription] = msg.topic
            self.router.topics.setdefault(msg.topic, {})[self.session_id] = subscription
            self.send(message.Subscribed(msg.request, subscription))
        elif isinstance(msg, message.Unsubscribe):
            topic = self.subscriptions.pop(msg.subscription, None)
            if topic is not None:
                self.router.topics.get(topic, {}).pop(self.session_id, None)
            self.send(message.Unsubscribed(msg.request))
        elif isinstance(msg, message.Publish):
            self.router.publish(self, msg)
        elif isinstance(msg, message.Call):
            if msg.procedure == ROOM_ID_PROCEDURE:
                self.send(message.Result(msg.request, args=[secrets.token_hex(16).upper()]))
            elif msg.procedure == STILL_THERE_PROCEDURE:
                self.send(message.Result(msg.request, args=[True]))
            else:
                self.send(message.Error(message.Call.MESSAGE_TYPE, msg.request, "wamp.error.no_such_procedure"))
        elif isinstance(msg, message.Goodbye):
            if not self.closing:
                self.send(message.Goodbye("wamp.close.goodbye_and_out"))
            self.router.drop(self)
            self.transport.close()
        else:
            self.router.drop(self)
            self.transport.abort()

    def onClose(self, wasClean):
        self.router.drop(self)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--life", type=float, default=None)
    options = parser.parse_args()

    router = Router()
    factory = WampRawSocketServerFactory(lambda: RouterSession(router), serializers=[MsgPackSerializer()])
    context = ssl.DefaultOpenSSLContextFactory(options.key, options.cert)
    context.getContext().use_certificate_chain_file(options.cert)
    port = reactor.listenSSL(options.port, factory, context, interface="127.0.0.1")
    signal.signal(signal.SIGUSR1, lambda *_: reactor.callFromThread(router.goodbye))
    signal.signal(signal.SIGUSR2, lambda *_: reactor.callFromThread(router.cut_newest))
    print(port.getHost().port, flush=True)
    if options.life is not None:
        reactor.callLater(options.life, reactor.stop)
    reactor.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
