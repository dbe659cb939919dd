#pragma once

#include "core/PWDataID.h"
#include "core/streams/PWStreamObject.h"

#include <array>
#include <string>

/// The first chunk of a legacy document: who wrote it, what it is, and who can read it.
class PWDocumentHeader : public PWStreamObject {
public:
    enum class Kind : std::int32_t { Unknown = 0, Screenplay = 1, RichText = 2 };
    /// The version that this program writes, and the newest that it reads.
    static constexpr std::int32_t kFormatVersion = 500;

    explicit PWDocumentHeader(bool flag = false) : PWDocumentHeader(flag, Kind::Unknown) {}

    void Read(PWIStream& stream) override;
    /// Always the defaults of its class, whatever has been read.
    void Write(PWOStream& stream) const override;
    void SetDefaults();

    [[nodiscard]] const std::string& GetProduct() const { return mProduct; }
    [[nodiscard]] bool GetFlag() const { return mFlag; }
    [[nodiscard]] Kind GetKind() const { return mKind; }
    [[nodiscard]] std::int32_t GetWriterVersion() const { return mWriterVersion; }
    [[nodiscard]] std::int32_t GetReaderVersion() const { return mReaderVersion; }

protected:
    PWDocumentHeader(bool flag, Kind ownKind) : mOwnKind(ownKind), mFlag(flag) {}

private:
    Kind mOwnKind;
    std::string mPublisher;
    std::string mProduct;
    bool mFlag;
    Kind mKind = Kind::Unknown;
    std::int32_t mWriterVersion = 0;
    std::int32_t mReaderVersion = 0;
};

class PWSPDocumentHeader : public PWDocumentHeader {
public:
    explicit PWSPDocumentHeader(bool flag = false) : PWDocumentHeader(flag, Kind::Screenplay) {}
};

class PWRTDocumentHeader : public PWDocumentHeader {
public:
    explicit PWRTDocumentHeader(bool flag = false) : PWDocumentHeader(flag, Kind::RichText) {}
};

/// The head of a file in the file-converter format.
struct PWFileConverterHeader {
    std::int32_t formatCode = pw::FourCharCode("FCF2");
    std::array<std::int32_t, 3> fields = {1, 0, 0};
};
