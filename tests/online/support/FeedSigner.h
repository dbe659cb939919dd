#pragma once

#include "online/updates/PWUpdateChecker.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct evp_pkey_st;

/// A fresh Ed25519 key pair that signs update feeds as their publisher would.
class FeedSigner {
public:
    FeedSigner();
    ~FeedSigner();
    FeedSigner(const FeedSigner&) = delete;
    FeedSigner& operator=(const FeedSigner&) = delete;

    /// For the setting "Update Signing Key".
    [[nodiscard]] std::string PublicKeyBase64() const;
    /// The detached signature of exactly these bytes, as the ".sig" file holds it.
    [[nodiscard]] std::string Sign(std::string_view bytes) const;

private:
    std::unique_ptr<evp_pkey_st, void (*)(evp_pkey_st*)> mKey;
};

/// An RSS 2.0 feed of the releases, with the version on each enclosure in a namespace of its own.
[[nodiscard]] std::string MakeFeed(const std::vector<PWUpdateItem>& releases);
