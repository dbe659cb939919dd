#pragma once

#include "core/errors/PWException.h"
#include "core/streams/PWKeyedValue.h"

#include <stdexcept>
#include <string>
#include <vector>

/// Somebody else's vector as a streamable object: a count, then each element. Reading replaces the elements.
/// It does not outlive the vector; made over a const one, it is only for writing.
template <typename T>
class PWStreamObjectVector final : public PWStreamObject {
public:
    explicit PWStreamObjectVector(std::vector<T>* elements) : mSource(elements), mTarget(elements) {}
    explicit PWStreamObjectVector(const std::vector<T>* elements) : mSource(elements) {}

    void Read(PWIStream& stream) override {
        if (!mTarget)
            throw std::logic_error("Cannot read into a constant vector");
        std::int32_t count = 0;
        stream >> PWKeyedValue(count, kSizeKey);
        mTarget->clear();
        if (count < 0)
            throw std::length_error("vector<T> too long");
        for (int index = 0; index < count; ++index) {
            if (!stream.HasMoreData())
                throw PWCorruptedFileException();
            T element{};
            stream >> PWKeyedValue(element, KeyOf(index));
            mTarget->push_back(std::move(element));
        }
    }

    void Write(PWOStream& stream) const override {
        const auto count = static_cast<std::int32_t>(mSource->size());
        stream << PWKeyedValue(count, kSizeKey);
        for (int index = 0; index < count; ++index)
            stream << PWKeyedValue((*mSource)[index], KeyOf(index));
    }

private:
    static constexpr std::string_view kSizeKey = "VectorSize";
    static std::string KeyOf(int index) { return "Object_" + std::to_string(index + 1); }

    const std::vector<T>* mSource;
    std::vector<T>* mTarget = nullptr;
};
