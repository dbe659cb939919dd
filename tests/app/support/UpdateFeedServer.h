#pragma once

#include "online/updates/PWUpdateChecker.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <memory>
#include <string>

/// A loopback server of the update feed, signed by a key of its own, that the program's requests reach and trust.
struct UpdateFeedServer {
    /// Points the program's update check at this server and its key.
    void SaveFeedSettings() {
        PWPreference().Save(PWUpdateChecker::kFeedKey, server.Url("/penwick/feed.xml"));
        PWPreference().Save(PWUpdateChecker::kSigningKeyKey, signer.PublicKeyBase64());
    }

    void Publish(const std::string& feed) {
        server.files["/penwick/feed.xml"] = feed;
        server.files["/penwick/feed.xml.sig"] = signer.Sign(feed);
    }

    PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer server;
    FeedSigner signer;
};
