#pragma once

#include <string>
#include <string_view>
#include <utility>

/// What a notification says. The poster makes it as a local object; nobody keeps it beyond the post.
class PWMessage {
public:
    virtual ~PWMessage() = default;

    /// The name under which it is posted; valid while the message lives.
    [[nodiscard]] virtual std::string_view GetMessageName() const = 0;
    [[nodiscard]] virtual std::string GetMessageData() const { return {}; }
};

/// A name, and perhaps a text.
class PWGenericMessage : public PWMessage {
public:
    explicit PWGenericMessage(std::string_view name, std::string data = {}) : mName(name), mData(std::move(data)) {}

    [[nodiscard]] std::string_view GetMessageName() const override { return mName; }
    [[nodiscard]] std::string GetMessageData() const override { return mData; }

private:
    std::string mName;
    std::string mData;
};

/// Base of the messages whose class fixes their name: `PWTypedMessage<notifications::kLogError>`.
template <const std::string_view& Name>
class PWTypedMessage : public PWMessage {
public:
    [[nodiscard]] std::string_view GetMessageName() const override { return Name; }
};
