#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/scheduling/PWPeriodicAction.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

/// Where the preferences kept with the writer's online account live. Values are texts: integers in decimal, bools
/// "YES" and "NO".
class PWAccountPreferenceStore : public PWAbstractSingleton<PWAccountPreferenceStore> {
public:
    using Properties = std::unordered_map<std::string, std::string>;
    /// What FetchUserProperties() answers when it has fetched them.
    static constexpr std::uint8_t kFetched = 10;

    virtual ~PWAccountPreferenceStore() = default;

    /// Fills the map with all the account's properties, and returns when it has.
    virtual std::uint8_t FetchUserProperties(Properties& properties) = 0;
    /// Stores these, leaving the account's others as they are.
    virtual bool StoreUserProperties(const Properties& properties) = 0;

    /// Without an account service: nothing is ever fetched, and what is stored is dropped. Nothing is contacted.
    static std::unique_ptr<PWAccountPreferenceStore> CreateDefaultInstance();
};

/// The account's properties as last fetched, kept for a minute after each fetch that brought some.
class PWOnlinePreferenceLoadCache final : public PWAbstractSingleton<PWOnlinePreferenceLoadCache>,
                                          public PWPeriodicAction {
public:
    static constexpr int kLifetime = 60000;

    /// A key that is not cached costs a fetch, however recent the last one.
    bool Get(const std::string& key, std::string& value);
    /// Forgets every property.
    void PerformAction() override;

private:
    PWPeriodicActionFactory::Invoker mExpiry;
    std::map<std::string, std::string> mProperties;
};

/// Values written since the last push, handed to the account together a minute after the latest write.
class PWOnlinePreferenceSaveCache final : public PWAbstractSingleton<PWOnlinePreferenceSaveCache>,
                                          public PWPeriodicAction {
public:
    static constexpr int kQuietPeriod = 60000;

    void Set(const std::string& key, const std::string& value);
    /// Pushes the pending values and forgets them, whether the store took them or not.
    void PerformAction() override;

private:
    PWPeriodicActionFactory::Invoker mPush;
    std::map<std::string, std::string> mPending;
};

/// The online halves alone of PWOnlinePreference.
class PWOnlinePreferenceImp {
public:
    bool GetString(const std::string& key, std::string& value);
    bool GetBool(const std::string& key, bool& value);
    /// Integers are never read back from the account: fills nothing and answers false.
    bool GetInt(const std::string& key, int& value);
    bool SetString(const std::string& key, const std::string& value);
    bool SetInt(const std::string& key, int value);
    bool SetBool(const std::string& key, bool value);
};

/// Reads and writes the preferences kept with the writer's account. Reading leaves the value as it was when the
/// account has none, or an empty one. Integers and strings are written to the local preferences too.
class PWOnlinePreference {
public:
    PWOnlinePreference() : mImp(std::make_shared<PWOnlinePreferenceImp>()) {}

    void GetInt(const std::string& key, int& value);
    bool GetBool(const std::string& key, bool& value);
    bool GetString(const std::string& key, std::string& value);
    /// And when the account has it, keeps it in the local preferences.
    void GetStringAndSaveLocally(const std::string& key, std::string& value);

    void SetInt(const std::string& key, int value);
    /// Online only.
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);

private:
    std::shared_ptr<PWOnlinePreferenceImp> mImp;
};
