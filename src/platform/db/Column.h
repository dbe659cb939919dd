#pragma once

#include "platform/db/Value.h"

#include <bitset>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace pw::db {

class Table;

/// One column of a table's definition.
class Column {
public:
    /// All of a table's Unique columns together form one constraint.
    enum class Flag { PrimaryKey = 0, NotNull = 1, Unique = 2, ForeignKey = 3 };

    /// Refers to a definition that a manager has registered, and to a column of that very definition.
    struct ForeignKey {
        const Table* table;
        const Column* column;

        [[nodiscard]] bool IsValid() const;
    };

    Column(std::string name, Type type, std::initializer_list<Flag> flags = {}, Value defaultValue = {},
           ForeignKey foreignKey = {nullptr, nullptr});

    /// What a lookup gives for a name that no column has. Nothing can be bound over it.
    [[nodiscard]] static const Column& Unknown();

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] Type GetType() const { return mType; }
    [[nodiscard]] const Value& GetDefaultValue() const { return mDefaultValue; }
    [[nodiscard]] const ForeignKey& GetForeignKey() const { return mForeignKey; }

    [[nodiscard]] bool TestFlag(Flag flag) const { return mFlags.test(static_cast<size_t>(flag)); }
    [[nodiscard]] bool IsPrimaryKey() const { return TestFlag(Flag::PrimaryKey); }
    [[nodiscard]] bool IsNullable() const { return !TestFlag(Flag::NotNull); }
    [[nodiscard]] bool HasForeignKey() const { return TestFlag(Flag::ForeignKey) && mForeignKey.IsValid(); }

private:
    static constexpr size_t kFlagCount = 4;

    std::string mName;
    Type mType;
    std::bitset<kFlagCount> mFlags;
    Value mDefaultValue;
    ForeignKey mForeignKey;
};

using ColumnMap = std::map<std::string, Column, std::less<>>;

} // namespace pw::db
