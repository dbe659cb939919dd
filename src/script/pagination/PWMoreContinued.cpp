#include "script/pagination/PWMoreContinued.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "platform/fonts/PWFontMappingMgr.h"

PWMoreContinued PWMoreContinued::MakeScreenplayDefaults() {
    PWMoreContinued settings;
    settings.mTexts = {"(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"};
    settings.SetSceneBottomOfPage(false);
    settings.SetSceneTopOfNext(false);
    return settings;
}

std::string PWMoreContinued::GetOutputText(ContinuedMark mark, bool smartQuotes) const {
    std::string text = GetText(mark);
    if (smartQuotes)
        PWStringUtils::MakeSmartQuotes(text);
    else
        PWStringUtils::MakeStraightQuotes(text);
    return text;
}

bool PWMoreContinued::operator==(const PWMoreContinued& other) const {
    return mFont == other.mFont && mFlags == other.mFlags && mTexts == other.mTexts &&
           mAutomaticCharacterContinueds == other.mAutomaticCharacterContinueds &&
           mContinuedNumber == other.mContinuedNumber;
}

void PWMoreContinued::Read(PWIStream& stream) {
    stream >> mFont;
    for (bool& flag : mFlags)
        stream >> flag;
    for (std::string& text : mTexts)
        stream >> text;
    stream >> mContinuedNumber >> mAutomaticCharacterContinueds;
    mFont.SetName(PWFontMappingMgr::GetInstance()->GetMappedFontName(mFont.GetName()));
}

void PWMoreContinued::Write(PWOStream& stream) const {
    stream << mFont;
    for (const bool flag : mFlags)
        stream << flag;
    for (const std::string& text : mTexts)
        stream << text;
    stream << mContinuedNumber << mAutomaticCharacterContinueds;
}
