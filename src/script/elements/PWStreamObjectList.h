#pragma once

#include "core/errors/PWException.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWKeyedValue.h"
#include "core/streams/PWOStream.h"
#include "core/streams/PWStreamObject.h"

#include <list>
#include <string>

/// Somebody else's list as a streamable object: a count, then each item. Reading replaces the items.
template <typename T>
class PWStreamObjectList final : public PWStreamObject {
public:
    explicit PWStreamObjectList(std::list<T>& items) : mItems(items) {}

    void Read(PWIStream& stream) override {
        std::int32_t count = 0;
        stream >> PWKeyedValue(count, kSizeKey);
        std::list<T> items;
        for (int index = 0; index < count; ++index) {
            if (!stream.HasMoreData())
                throw PWCorruptedFileException();
            stream >> PWKeyedValue(items.emplace_back(), KeyOf(index));
        }
        mItems = std::move(items);
    }

    void Write(PWOStream& stream) const override {
        const auto count = static_cast<std::int32_t>(mItems.size());
        stream << PWKeyedValue(count, kSizeKey);
        int index = 0;
        for (const T& item : mItems)
            stream << PWKeyedValue(item, KeyOf(index++));
    }

private:
    static constexpr std::string_view kSizeKey = "Size";

    static std::string KeyOf(int index) { return "ListItem_" + std::to_string(index + 1); }

    std::list<T>& mItems;
};
