#include "core/styles/PWFontSpec.h"

#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int kFirstVersionWithWideStyles = 12;

} // namespace

const PWFontSpec kSansMonoCJKFontSpec(fontnames::kCJK);
const PWFontSpec kSymbolFontSpec(fontnames::kSymbols);
const PWFontSpec kCourierBoldFontSpec(fontnames::kCourier, PWFontSpec::kDefaultSize, PWStyleBits::Bold);
const PWFontSpec kDefaultGuiFontSpec(fontnames::kDefaultGui, PWFontSpec::kNaturalSize);

PWFontSpec::PWFontSpec() : PWFontSpec(GetDefaultFontName()) {}

PWFontSpec::PWFontSpec(std::string name, int size, std::int64_t style, const PWColor& textColor,
                       const PWColor& backColor, int customStyle, int adornmentStyle, int tagNumber,
                       int trackedAdditionNumber, int trackedDeletionNumber, int trackedAdditionTimestamp,
                       int trackedDeletionTimestamp, std::string autocorrectTypo)
    : mName(std::move(name)), mSize(size), mStyle(style), mTextColor(textColor), mBackColor(backColor),
      mCustomStyle(customStyle), mAdornmentStyle(adornmentStyle), mTagNumber(tagNumber),
      mTrackedAdditionNumber(trackedAdditionNumber), mTrackedDeletionNumber(trackedDeletionNumber),
      mTrackedAdditionTimestamp(trackedAdditionTimestamp), mTrackedDeletionTimestamp(trackedDeletionTimestamp),
      mAutocorrectTypo(std::move(autocorrectTypo)) {}

std::string PWFontSpec::GetDefaultFontName() {
    return fontnames::GetDefault();
}

void PWFontSpec::ReplaceStandardFontName() {
    static constexpr std::string_view kStandardFaces[] = {"Courier",         "Arial",       "Helvetica",
                                                          "Times New Roman", "Times-Roman", "Highland Sans"};
    if (std::ranges::any_of(kStandardFaces, [this](std::string_view face) { return mName.find(face) != mName.npos; }))
        SetName(fontnames::kCourier);
}

bool PWFontSpec::operator==(const PWFontSpec& other) const {
    const auto compared = [](const PWFontSpec& spec) {
        return std::tie(spec.mSize, spec.mStyle, spec.mName, spec.mTextColor, spec.mBackColor, spec.mCustomStyle,
                        spec.mAdornmentStyle, spec.mTagNumber, spec.mTrackedAdditionNumber, spec.mTrackedDeletionNumber,
                        spec.mTrackedAdditionTimestamp, spec.mTrackedDeletionTimestamp);
    };
    return compared(*this) == compared(other);
}

void PWFontSpec::Read(PWIStream& in) {
    in >> mName >> mSize;
    if (in.GetVersion() >= kFirstVersionWithWideStyles) {
        in >> mStyle;
    } else if (in.HasMoreData()) {
        std::int32_t narrowStyle = 0;
        in >> narrowStyle;
        mStyle = narrowStyle;
    }
    // Reading a colour that is absent would turn it black.
    for (PWColor* color : {&mTextColor, &mBackColor}) {
        if (in.HasMoreData())
            in >> *color;
    }
    in >> mCustomStyle >> mAdornmentStyle >> mTagNumber >> mTrackedAdditionNumber >> mTrackedDeletionNumber >>
        mTrackedAdditionTimestamp >> mTrackedDeletionTimestamp >> mAutocorrectTypo;
}

void PWFontSpec::Write(PWOStream& out) const {
    out << mName << mSize << mStyle << mTextColor << mBackColor << mCustomStyle << mAdornmentStyle << mTagNumber
        << mTrackedAdditionNumber << mTrackedDeletionNumber << mTrackedAdditionTimestamp << mTrackedDeletionTimestamp
        << mAutocorrectTypo;
}
