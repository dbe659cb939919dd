#pragma once

#include "core/streams/PWKeyedValue.h"
#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

/// Somebody else's map as a streamable object: "Size", then "KeyItem_<i>" and "ValueItem_<i>" for each entry in
/// ascending key order, counting from 0. A UUID travels in its text form. It does not outlive the map; made over a
/// const one, it is only for writing.
///
/// Reading replaces the entries. The size comes from outside, so the entries stop where the data does: a damaged
/// size makes no more entries than the record holds.
template <typename Key, typename Value>
class PWStreamObjectMap final : public PWStreamObject {
public:
    explicit PWStreamObjectMap(std::map<Key, Value>* entries) : mSource(entries), mTarget(entries) {}
    explicit PWStreamObjectMap(const std::map<Key, Value>* entries) : mSource(entries) {}

    void Read(PWIStream& stream) override {
        if (!mTarget)
            throw std::logic_error("Cannot read into a constant map");
        mTarget->clear();
        std::int32_t size = 0;
        stream >> PWKeyedValue(size, kSizeKey);
        for (std::int32_t index = 0; index < size && stream.HasMoreData(); ++index) {
            Key key{};
            Value value{};
            stream >> PWKeyedValue(key, KeyOf(index)) >> PWKeyedValue(value, ValueOf(index));
            mTarget->emplace(std::move(key), std::move(value));
        }
    }

    void Write(PWOStream& stream) const override {
        stream << PWKeyedValue(static_cast<std::int32_t>(mSource->size()), kSizeKey);
        std::int32_t index = 0;
        for (const auto& [key, value] : *mSource) {
            stream << PWKeyedValue(key, KeyOf(index)) << PWKeyedValue(value, ValueOf(index));
            ++index;
        }
    }

private:
    static constexpr std::string_view kSizeKey = "Size";
    static std::string KeyOf(std::int32_t index) { return "KeyItem_" + std::to_string(index); }
    static std::string ValueOf(std::int32_t index) { return "ValueItem_" + std::to_string(index); }

    const std::map<Key, Value>* mSource;
    std::map<Key, Value>* mTarget = nullptr;
};
