#pragma once

#include "core/streams/PWStructuredStream.h"
#include "core/values/PWUUID.h"

/// What every streamed scrap starts with: its format version and the identifier of where it came from.
class PWEngineScrapBase : public PWStructuredStream {
public:
    static constexpr int kTextScrapVersion = 1;
    static constexpr int kOldScreenplayScrapVersion = 2;
    static constexpr int kScreenplayScrapVersion = 3;

    PWEngineScrapBase();

    /// The scrap's own format, as against `GetVersion`, that of the stream.
    [[nodiscard]] int GetScrapVersion() const { return mScrapVersion; }
    void SetScrapVersion(int version) { mScrapVersion = version; }
    [[nodiscard]] const PWUUID& GetUUID() const { return mUUID; }
    void SetUUID(const PWUUID& uuid) { mUUID = uuid; }

    /// The header alone; a subclass with tagged fields goes on with `PWStructuredStream::Read` and `Write`.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    int mScrapVersion = kTextScrapVersion;
    PWUUID mUUID;
};
