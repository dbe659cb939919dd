#include "speech/premium/PWPremiumActor.h"

#include "core/strings/PWStringUtils.h"
#include "speech/premium/PWPremiumConsts.h"

#include <algorithm>

const std::string* PWPremiumActor::FindLabel(const std::string& name) const {
    const auto found = std::ranges::find(mLabels, name, &Labels::value_type::first);
    return found == mLabels.end() ? nullptr : &found->second;
}

void PWPremiumActor::AddLabel(std::string name, std::string value) {
    if (!FindLabel(name))
        mLabels.emplace_back(std::move(name), std::move(value));
}

std::string PWPremiumActor::GetDescription() const {
    if (!mDescription.empty())
        return mDescription;
    using namespace PWPremiumConsts::Param;
    std::string text;
    if (const std::string* age = FindLabel(std::string(kAge)))
        text = *age;
    if (const std::string* gender = FindLabel(std::string(kGender)))
        text += (text.empty() ? "" : " ") + *gender;
    if (const std::string* accent = FindLabel(std::string(kAccent)))
        text += (text.empty() ? "" : " with ") + *accent + " " + std::string(kAccent);
    if (text.empty())
        return text;
    std::u16string wide = PWStringUtils::GetWStringFromUTF8(text);
    wide[0] = PWStringUtils::ToUpperChar(wide[0]);
    return PWStringUtils::GetUTF8FromWideChars(wide);
}

std::string PWPremiumActor::GetSamplePath() const {
    const std::lock_guard lock(mSampleMutex);
    return mSamplePath;
}

void PWPremiumActor::SetSamplePath(std::string path) {
    const std::lock_guard lock(mSampleMutex);
    mSamplePath = std::move(path);
}

std::string PWPremiumActor::GetPreviewFailure() const {
    const std::lock_guard lock(mSampleMutex);
    return mPreviewFailure;
}

void PWPremiumActor::SetPreviewFailure(std::string text) {
    const std::lock_guard lock(mSampleMutex);
    mPreviewFailure = std::move(text);
}
