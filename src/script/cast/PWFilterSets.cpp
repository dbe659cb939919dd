#include "script/cast/PWFilterSets.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr std::uint32_t kOffsetBasis = 2166136261U;
constexpr std::uint32_t kPrime = 16777619U;

std::uint32_t HashFNV1a(std::string_view text) {
    std::uint32_t hash = kOffsetBasis;
    for (const char byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kPrime;
    }
    return hash;
}

bool Precedes(const PWFilter& a, const PWFilter& b) {
    return std::tie(a.name, a.index, a.value) < std::tie(b.name, b.index, b.value);
}

} // namespace

std::uint32_t PWFilterHash::operator()(const PWFilter& filter) const {
    return HashFNV1a(filter.name + ":" + std::to_string(filter.index) + ":");
}

PWFilterSet::PWFilterSet(std::initializer_list<PWFilter> filters) {
    for (const PWFilter& filter : filters)
        Insert(filter);
}

void PWFilterSet::Insert(PWFilter filter) {
    const auto place = std::ranges::lower_bound(mFilters, filter, Precedes);
    if (place != mFilters.end() && PWFilterEqual()(*place, filter))
        *place = std::move(filter);
    else
        mFilters.insert(place, std::move(filter));
}

bool PWFilterSet::operator==(const PWFilterSet& other) const {
    return std::ranges::equal(mFilters, other.mFilters, PWFilterEqual());
}

std::uint32_t PWNavCharacterFilterSetHasher::operator()(const PWFilterSet& set) const {
    std::map<int, const PWFilter*> byIndex;
    for (const PWFilter& filter : set)
        byIndex.insert_or_assign(filter.index, &filter);
    std::string text;
    for (const auto& [index, filter] : byIndex)
        text += std::to_string(PWFilterHash()(*filter)) + ":";
    return HashFNV1a(text);
}
