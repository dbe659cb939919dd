#pragma once

#include <memory>
#include <optional>
#include <string>

struct UConverter;

/// Turns words into the encoding that a dictionary file declares, and back.
class PXDictionaryCodec {
public:
    /// An encoding that is unknown is taken for UTF-8.
    explicit PXDictionaryCodec(const std::string& encoding);
    ~PXDictionaryCodec();
    PXDictionaryCodec(const PXDictionaryCodec&) = delete;
    PXDictionaryCodec& operator=(const PXDictionaryCodec&) = delete;

    /// None when the encoding cannot hold the word.
    [[nodiscard]] std::optional<std::string> Encode(std::u16string_view word) const;
    [[nodiscard]] std::u16string Decode(std::string_view bytes) const;

private:
    UConverter* mConverter = nullptr;
};
