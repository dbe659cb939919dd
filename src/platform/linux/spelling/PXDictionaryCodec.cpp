#include "platform/linux/spelling/PXDictionaryCodec.h"

#include "core/strings/PWStringUtils.h"

#include <unicode/ucnv.h>

PXDictionaryCodec::PXDictionaryCodec(const std::string& encoding) {
    if (encoding.empty() || ucnv_compareNames(encoding.c_str(), "UTF-8") == 0)
        return;
    UErrorCode status = U_ZERO_ERROR;
    mConverter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) {
        mConverter = nullptr;
        return;
    }
    // A character that the encoding lacks must fail the word, not become a substitute that may be a word.
    status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(mConverter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

PXDictionaryCodec::~PXDictionaryCodec() {
    if (mConverter)
        ucnv_close(mConverter);
}

std::optional<std::string> PXDictionaryCodec::Encode(std::u16string_view word) const {
    if (!mConverter)
        return PWStringUtils::GetUTF8FromWideChars(word);
    std::string bytes(static_cast<std::size_t>(UCNV_GET_MAX_BYTES_FOR_STRING(word.size(), 4)) + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(mConverter);
    const int32_t length = ucnv_fromUChars(mConverter, bytes.data(), static_cast<int32_t>(bytes.size()), word.data(),
                                           static_cast<int32_t>(word.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

std::u16string PXDictionaryCodec::Decode(std::string_view bytes) const {
    if (!mConverter)
        return PWStringUtils::GetWStringFromUTF8(bytes);
    std::u16string word(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(mConverter);
    const int32_t length = ucnv_toUChars(mConverter, word.data(), static_cast<int32_t>(word.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    word.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return word;
}
