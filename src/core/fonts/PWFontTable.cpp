#include "core/fonts/PWFontTable.h"

#include "core/PWImmortal.h"
#include "core/fonts/FontNames.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

struct SharedTable {
    std::mutex mutex;
    PWFontTable::Enumerator enumerator;
    std::optional<PWFontTable> table;
};

std::vector<PWFontTable::Entry> ListOwnFaces() {
    using namespace fontnames;
    std::vector<PWFontTable::Entry> entries;
    for (const char* name : {kCourier, kCJK, kDevanagari, kSymbols, kArial, kCourierNew, kTimes})
        entries.push_back({.name = name});
    return entries;
}

} // namespace

PWFontTable::PWFontTable(std::vector<Entry> entries) {
    // Each name is uppercased once, not at every comparison: a desktop lists hundreds of families.
    std::vector<std::pair<std::string, Entry>> keyed;
    keyed.reserve(entries.size());
    for (Entry& entry : entries)
        keyed.emplace_back(PWStringUtils::Uppercased(entry.name), std::move(entry));
    std::ranges::stable_sort(keyed, {}, &std::pair<std::string, Entry>::first);
    mEntries.reserve(keyed.size());
    for (auto& [key, entry] : keyed)
        mEntries.push_back(std::move(entry));
}

const PWFontTable& PWFontTable::GetInstance() {
    auto& shared = pw::Immortal<SharedTable>();
    const std::lock_guard lock(shared.mutex);
    if (!shared.table)
        shared.table.emplace(shared.enumerator ? shared.enumerator() : ListOwnFaces());
    return *shared.table;
}

void PWFontTable::SetEnumerator(Enumerator enumerator) {
    auto& shared = pw::Immortal<SharedTable>();
    const std::lock_guard lock(shared.mutex);
    shared.enumerator = std::move(enumerator);
    shared.table.reset();
}

int PWFontTable::FindFont(std::string_view name) const {
    const auto entry = std::ranges::find_if(
        mEntries, [name](const Entry& font) { return font.name == name || font.alternateName == name; });
    return entry == mEntries.end() ? -1 : static_cast<int>(entry - mEntries.begin());
}

const PWFontTable::Entry* PWFontTable::GetEntry(int index) const {
    return index >= 0 && index < std::ssize(mEntries) ? &mEntries[index] : nullptr;
}
