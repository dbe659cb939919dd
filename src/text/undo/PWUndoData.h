#pragma once

#include <any>
#include <concepts>
#include <type_traits>
#include <utility>

/// The datum of an announced change: a value of whatever type its `PrepareKind` calls for, or nothing.
class PWUndoData {
public:
    PWUndoData() = default;

    template <typename T>
    requires(!std::same_as<std::decay_t<T>, PWUndoData>) PWUndoData(T&& value) : mValue(std::forward<T>(value)) {}

    /// The value, or null when there is none of exactly this type.
    template <typename T>
    [[nodiscard]] const T* Get() const {
        return std::any_cast<T>(&mValue);
    }

    /// The value when it is an `int`, otherwise 0.
    [[nodiscard]] int AsInt() const {
        const int* value = Get<int>();
        return value ? *value : 0;
    }

private:
    std::any mValue;
};
