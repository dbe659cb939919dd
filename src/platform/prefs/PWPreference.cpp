#include "platform/prefs/PWPreference.h"

#include "core/PWImmortal.h"
#include "core/color/PWColorUtils.h"
#include "core/strings/PWStringUtils.h"
#include "platform/prefs/PWPreferencesFactory.h"

#include <mutex>

namespace {

constexpr char kNodeSeparator = ':';

struct StringCache {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, bool, std::less<>> switches;
    std::map<std::string, std::int32_t, std::less<>> numbers;

    /// The values remembered of one kind.
    template <typename T>
    auto& Of() {
        if constexpr (std::same_as<T, std::string>)
            return texts;
        else if constexpr (std::same_as<T, bool>)
            return switches;
        else
            return numbers;
    }
};

std::unique_ptr<PWPreferenceImp> CreateStore() {
    if (const auto* factory = PWPreferencesFactory::GetInstance())
        return factory->CreatePreference();
    // Services that shut down after the factory still save their settings.
    return PWPreferencesFactory::CreateDefaultInstance()->CreatePreference();
}

/// Takes the next run of characters between colons off the key.
std::string_view TakePiece(std::string_view& key) {
    key.remove_prefix(std::min(key.find_first_not_of(kNodeSeparator), key.size()));
    const std::string_view piece = key.substr(0, key.find(kNodeSeparator));
    key.remove_prefix(piece.size());
    return piece;
}

} // namespace

PWPreference::PWPreference() : mStore(CreateStore()) {}

void PWPreference::Load(std::string_view key, bool& value) const {
    const auto nodeKey = SplitNodeKey(key);
    if (!nodeKey)
        mStore->LoadBool(key, value);
    else if (const auto text = LoadEntry(*nodeKey))
        value = PWStringUtils::GetIntFromString(*text) != 0;
}

void PWPreference::Load(std::string_view key, PWColor& value) const {
    const auto nodeKey = SplitNodeKey(key);
    if (!nodeKey)
        mStore->LoadColor(key, value);
    else if (const auto text = LoadEntry(*nodeKey))
        value = PWColorUtils::GetColorFromHEXString(*text);
}

template <PWCachedSetting T>
void PWPreference::LoadCached(std::string_view key, T& value) const {
    auto& cache = pw::Immortal<StringCache>();
    const std::lock_guard lock(cache.mutex);
    auto& remembered = cache.Of<T>();
    if (const auto found = remembered.find(key); found != remembered.end()) {
        value = found->second;
        return;
    }
    Load(key, value);
    remembered.emplace(key, value);
}

template void PWPreference::LoadCached(std::string_view, std::string&) const;
template void PWPreference::LoadCached(std::string_view, bool&) const;
template void PWPreference::LoadCached(std::string_view, std::int32_t&) const;

void PWPreference::Save(std::string_view key, std::int32_t value) {
    auto& cache = pw::Immortal<StringCache>();
    const std::lock_guard lock(cache.mutex);
    mStore->SaveInt(key, value);
    if (const auto found = cache.numbers.find(key); found != cache.numbers.end())
        found->second = value;
}

void PWPreference::Save(std::string_view key, bool value) {
    auto& cache = pw::Immortal<StringCache>();
    const std::lock_guard lock(cache.mutex);
    if (const auto nodeKey = SplitNodeKey(key))
        SaveEntry(*nodeKey, value ? "1" : "0");
    else
        mStore->SaveBool(key, value);
    if (const auto found = cache.switches.find(key); found != cache.switches.end())
        found->second = value;
}

void PWPreference::Save(std::string_view key, const PWColor& value) {
    if (const auto nodeKey = SplitNodeKey(key))
        SaveEntry(*nodeKey, PWColorUtils::GetHEXStringFromColor(value));
    else
        mStore->SaveColor(key, value);
}

void PWPreference::Save(std::string_view key, std::string_view value) {
    auto& cache = pw::Immortal<StringCache>();
    const std::lock_guard lock(cache.mutex);
    mStore->SaveString(key, value);
    cache.texts[std::string(key)] = value;
}

bool PWPreference::HasKey(std::string_view key) const {
    const auto nodeKey = SplitNodeKey(key);
    return (nodeKey && LoadEntry(*nodeKey)) || mStore->HasKey(key);
}

void PWPreference::Remove(std::string_view key) {
    auto& cache = pw::Immortal<StringCache>();
    const std::lock_guard lock(cache.mutex);
    mStore->Remove(key);
    cache.texts.erase(std::string(key));
    cache.switches.erase(std::string(key));
    cache.numbers.erase(std::string(key));
}

void PWPreference::ClearCache() {
    auto& cache = pw::Immortal<StringCache>();
    const std::lock_guard lock(cache.mutex);
    cache.texts.clear();
    cache.switches.clear();
    cache.numbers.clear();
}

std::optional<PWPreference::NodeKey> PWPreference::SplitNodeKey(std::string_view key) {
    const std::string_view node = TakePiece(key);
    const std::string_view entry = TakePiece(key);
    if (entry.empty())
        return std::nullopt;
    return NodeKey{std::string(node), std::string(entry)};
}

std::optional<std::string> PWPreference::LoadEntry(const NodeKey& key) const {
    const PWStringMap entries = LoadNodeValues(key.node);
    const auto found = entries.find(key.entry);
    return found == entries.end() ? std::nullopt : std::optional(found->second);
}

void PWPreference::SaveEntry(const NodeKey& key, std::string text) {
    PWStringMap entries = LoadNodeValues(key.node);
    entries[key.entry] = std::move(text);
    mStore->SaveStringMap(key.node, entries);
}
