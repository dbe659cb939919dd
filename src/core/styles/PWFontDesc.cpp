#include "core/styles/PWFontDesc.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <algorithm>

namespace {

template <typename Value>
PWFontDesc Only(void (PWFontDesc::*set)(Value), std::type_identity_t<Value> value) {
    PWFontDesc desc;
    (desc.*set)(value);
    return desc;
}

PWFontDesc OnlyStyle(std::int64_t style, std::int64_t validStyles) {
    PWFontDesc desc = Only(&PWFontDesc::SetStyle, style);
    desc.SetValidStyles(validStyles);
    return desc;
}

} // namespace

const std::array<bool PWFontDesc::*, 10> PWFontDesc::kTrailingFlags = {
    &PWFontDesc::mTextColorValid,
    &PWFontDesc::mBackColorValid,
    &PWFontDesc::mCustomStyleValid,
    &PWFontDesc::mAdornmentStyleValid,
    &PWFontDesc::mTagNumberValid,
    &PWFontDesc::mTrackedAdditionNumberValid,
    &PWFontDesc::mTrackedDeletionNumberValid,
    &PWFontDesc::mTrackedAdditionTimestampValid,
    &PWFontDesc::mTrackedDeletionTimestampValid,
    &PWFontDesc::mAutocorrectTypoValid,
};

PWFontDesc PWFontDesc::Font(const std::string& value) {
    return Only(&PWFontDesc::SetName, value);
}

PWFontDesc PWFontDesc::Size(int value) {
    return Only(&PWFontDesc::SetSize, value);
}

PWFontDesc PWFontDesc::TextColor(const PWColor& value) {
    return Only(&PWFontDesc::SetTextColor, value);
}

PWFontDesc PWFontDesc::BackColor(const PWColor& value) {
    return Only(&PWFontDesc::SetBackColor, value);
}

PWFontDesc PWFontDesc::CustomStyle(int value) {
    return Only(&PWFontDesc::SetCustomStyle, value);
}

PWFontDesc PWFontDesc::AdornmentStyle(int value) {
    return Only(&PWFontDesc::SetAdornmentStyle, value);
}

PWFontDesc PWFontDesc::TagNumber(int value) {
    return Only(&PWFontDesc::SetTagNumber, value);
}

PWFontDesc PWFontDesc::TrackedAdditionNumber(int value) {
    return Only(&PWFontDesc::SetTrackedAdditionNumber, value);
}

PWFontDesc PWFontDesc::TrackedDeletionNumber(int value) {
    return Only(&PWFontDesc::SetTrackedDeletionNumber, value);
}

PWFontDesc PWFontDesc::TrackedAdditionTimestamp(int value) {
    return Only(&PWFontDesc::SetTrackedAdditionTimestamp, value);
}

PWFontDesc PWFontDesc::TrackedDeletionTimestamp(int value) {
    return Only(&PWFontDesc::SetTrackedDeletionTimestamp, value);
}

PWFontDesc PWFontDesc::AutocorrectTypo(const std::string& value) {
    return Only(&PWFontDesc::SetAutocorrectTypo, value);
}

PWFontDesc PWFontDesc::StyleOn(std::int64_t bits) {
    return OnlyStyle(bits, bits);
}

PWFontDesc PWFontDesc::StyleOff(std::int64_t bits) {
    return OnlyStyle(PWStyleBits::Plain, bits);
}

PWFontDesc PWFontDesc::StyleExactly(std::int64_t bits) {
    return OnlyStyle(bits, PWStyleBits::All);
}

void PWFontDesc::SetName(const std::string& value) {
    PWFontSpec::SetName(value);
    mFontValid = true;
}

void PWFontDesc::SetSize(int value) {
    PWFontSpec::SetSize(value);
    mSizeValid = true;
}

void PWFontDesc::SetTextColor(const PWColor& value) {
    PWFontSpec::SetTextColor(value);
    mTextColorValid = true;
}

void PWFontDesc::SetBackColor(const PWColor& value) {
    PWFontSpec::SetBackColor(value);
    mBackColorValid = true;
}

void PWFontDesc::SetCustomStyle(int value) {
    PWFontSpec::SetCustomStyle(value);
    mCustomStyleValid = true;
}

void PWFontDesc::SetAdornmentStyle(int value) {
    PWFontSpec::SetAdornmentStyle(value);
    mAdornmentStyleValid = true;
}

void PWFontDesc::SetTagNumber(int value) {
    PWFontSpec::SetTagNumber(value);
    mTagNumberValid = true;
}

void PWFontDesc::SetTrackedAdditionNumber(int value) {
    PWFontSpec::SetTrackedAdditionNumber(value);
    mTrackedAdditionNumberValid = true;
}

void PWFontDesc::SetTrackedDeletionNumber(int value) {
    PWFontSpec::SetTrackedDeletionNumber(value);
    mTrackedDeletionNumberValid = true;
}

void PWFontDesc::SetTrackedAdditionTimestamp(int value) {
    PWFontSpec::SetTrackedAdditionTimestamp(value);
    mTrackedAdditionTimestampValid = true;
}

void PWFontDesc::SetTrackedDeletionTimestamp(int value) {
    PWFontSpec::SetTrackedDeletionTimestamp(value);
    mTrackedDeletionTimestampValid = true;
}

void PWFontDesc::SetAutocorrectTypo(const std::string& value) {
    PWFontSpec::SetAutocorrectTypo(value);
    mAutocorrectTypoValid = true;
}

void PWFontDesc::SetStyle(std::int64_t value) {
    PWFontSpec::SetStyle(value);
    mValidStyles = value;
}

bool PWFontDesc::IsAnyValid() const {
    return mFontValid || mSizeValid || mValidStyles != 0 ||
           std::ranges::any_of(kTrailingFlags, [this](auto flag) { return this->*flag; });
}

void PWFontDesc::SetAllValid(bool valid) {
    mFontValid = mSizeValid = valid;
    mValidStyles = valid ? PWStyleBits::All : PWStyleBits::Plain;
    for (auto flag : kTrailingFlags)
        this->*flag = valid;
}

void PWFontDesc::ClearTrackedValidity() {
    mTrackedAdditionNumberValid = mTrackedAdditionTimestampValid = false;
    mTrackedDeletionNumberValid = mTrackedDeletionTimestampValid = false;
}

bool PWFontDesc::operator==(const PWFontDesc& other) const {
    const auto agree = [&](auto validity, auto get) {
        return this->*validity == other.*validity && (!(this->*validity) || (this->*get)() == (other.*get)());
    };
    return agree(&PWFontDesc::mValidStyles, &PWFontSpec::GetStyle) &&
           agree(&PWFontDesc::mFontValid, &PWFontSpec::GetName) &&
           agree(&PWFontDesc::mSizeValid, &PWFontSpec::GetSize) &&
           agree(&PWFontDesc::mTextColorValid, &PWFontSpec::GetTextColor) &&
           agree(&PWFontDesc::mBackColorValid, &PWFontSpec::GetBackColor) &&
           agree(&PWFontDesc::mCustomStyleValid, &PWFontSpec::GetCustomStyle) &&
           agree(&PWFontDesc::mAdornmentStyleValid, &PWFontSpec::GetAdornmentStyle) &&
           agree(&PWFontDesc::mTagNumberValid, &PWFontSpec::GetTagNumber) &&
           agree(&PWFontDesc::mTrackedAdditionNumberValid, &PWFontSpec::GetTrackedAdditionNumber) &&
           agree(&PWFontDesc::mTrackedDeletionNumberValid, &PWFontSpec::GetTrackedDeletionNumber) &&
           agree(&PWFontDesc::mTrackedAdditionTimestampValid, &PWFontSpec::GetTrackedAdditionTimestamp) &&
           agree(&PWFontDesc::mTrackedDeletionTimestampValid, &PWFontSpec::GetTrackedDeletionTimestamp);
}

void PWFontDesc::Read(PWIStream& in) {
    PWFontSpec::Read(in);
    in >> mFontValid >> mSizeValid >> mValidStyles;
    for (auto flag : kTrailingFlags)
        in >> this->*flag;
}

void PWFontDesc::Write(PWOStream& out) const {
    PWFontSpec::Write(out);
    out << mFontValid << mSizeValid << mValidStyles;
    for (auto flag : kTrailingFlags)
        out << this->*flag;
}
