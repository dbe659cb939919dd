#include "platform/db/Column.h"

#include "core/PWImmortal.h"
#include "platform/db/Table.h"

namespace pw::db {
namespace {

struct UnknownColumn {
    Column column{{}, Type::None};
};

} // namespace

bool Column::ForeignKey::IsValid() const {
    return table && column && column != &Unknown() && &table->GetColumn(column->GetName()) == column;
}

Column::Column(std::string name, Type type, std::initializer_list<Flag> flags, Value defaultValue,
               ForeignKey foreignKey)
    : mName(std::move(name)), mType(type), mDefaultValue(std::move(defaultValue)), mForeignKey(foreignKey) {
    for (const Flag flag : flags)
        mFlags.set(static_cast<size_t>(flag));
}

const Column& Column::Unknown() {
    return Immortal<UnknownColumn>().column;
}

} // namespace pw::db
