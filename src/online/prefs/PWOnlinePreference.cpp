#include "online/prefs/PWOnlinePreference.h"

#include "platform/prefs/PWPreference.h"

namespace {

constexpr char kYes[] = "YES";
constexpr char kNo[] = "NO";

class PWOfflineAccountPreferenceStore final : public PWAccountPreferenceStore {
public:
    std::uint8_t FetchUserProperties(Properties& /*properties*/) override { return 0; }
    bool StoreUserProperties(const Properties& /*properties*/) override { return false; }
};

} // namespace

std::unique_ptr<PWAccountPreferenceStore> PWAccountPreferenceStore::CreateDefaultInstance() {
    return std::make_unique<PWOfflineAccountPreferenceStore>();
}

// ---- The caches

bool PWOnlinePreferenceLoadCache::Get(const std::string& key, std::string& value) {
    if (const auto found = mProperties.find(key); found != mProperties.end()) {
        value = found->second;
        return true;
    }
    PWAccountPreferenceStore* store = PWAccountPreferenceStore::GetInstance();
    PWAccountPreferenceStore::Properties fetched;
    if (store && store->FetchUserProperties(fetched) == PWAccountPreferenceStore::kFetched && !fetched.empty()) {
        for (auto& [name, text] : fetched)
            mProperties.insert_or_assign(name, std::move(text));
        mExpiry = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, kLifetime);
    }
    const auto found = mProperties.find(key);
    if (found == mProperties.end())
        return false;
    value = found->second;
    return true;
}

void PWOnlinePreferenceLoadCache::PerformAction() {
    mProperties.clear();
}

void PWOnlinePreferenceSaveCache::Set(const std::string& key, const std::string& value) {
    mPending.insert_or_assign(key, value);
    mPush = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, kQuietPeriod);
}

void PWOnlinePreferenceSaveCache::PerformAction() {
    const PWAccountPreferenceStore::Properties properties(mPending.begin(), mPending.end());
    mPending.clear();
    if (PWAccountPreferenceStore* store = PWAccountPreferenceStore::GetInstance())
        store->StoreUserProperties(properties);
}

// ---- The online halves

bool PWOnlinePreferenceImp::GetString(const std::string& key, std::string& value) {
    std::string found;
    if (!PWOnlinePreferenceLoadCache::GetInstance()->Get(key, found) || found.empty())
        return false;
    value = std::move(found);
    return true;
}

bool PWOnlinePreferenceImp::GetBool(const std::string& key, bool& value) {
    std::string text;
    if (!GetString(key, text))
        return false;
    value = text == kYes;
    return true;
}

bool PWOnlinePreferenceImp::GetInt(const std::string& /*key*/, int& /*value*/) {
    return false;
}

bool PWOnlinePreferenceImp::SetString(const std::string& key, const std::string& value) {
    PWOnlinePreferenceSaveCache::GetInstance()->Set(key, value);
    return true;
}

bool PWOnlinePreferenceImp::SetInt(const std::string& key, int value) {
    return SetString(key, std::to_string(value));
}

bool PWOnlinePreferenceImp::SetBool(const std::string& key, bool value) {
    return SetString(key, value ? kYes : kNo);
}

// ---- The handle

void PWOnlinePreference::GetInt(const std::string& key, int& value) {
    mImp->GetInt(key, value);
}

bool PWOnlinePreference::GetBool(const std::string& key, bool& value) {
    return mImp->GetBool(key, value);
}

bool PWOnlinePreference::GetString(const std::string& key, std::string& value) {
    return mImp->GetString(key, value);
}

void PWOnlinePreference::GetStringAndSaveLocally(const std::string& key, std::string& value) {
    if (GetString(key, value))
        PWPreference().Save(key, value);
}

void PWOnlinePreference::SetInt(const std::string& key, int value) {
    mImp->SetInt(key, value);
    PWPreference().Save(key, std::int32_t{value});
}

void PWOnlinePreference::SetBool(const std::string& key, bool value) {
    mImp->SetBool(key, value);
}

void PWOnlinePreference::SetString(const std::string& key, const std::string& value) {
    mImp->SetString(key, value);
    PWPreference().Save(key, value);
}
