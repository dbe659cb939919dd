#include "navigator/delegates/PWSceneDynamicSceneHeading.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"

namespace {

const PWTypewiseLists& DefaultLists() {
    static const PWTypewiseLists lists = PWTypewiseLists::MakeScreenplayDefaults();
    return lists;
}

const PWTypewiseLists& ListsOf(const PWSPText* text) {
    return text ? static_cast<const PWTypewiseLists&>(text->GetData()) : DefaultLists();
}

bool IsListed(const std::vector<PWNameObject>& list, const std::string& part, std::string_view trimSet) {
    for (const PWNameObject& entry : list) {
        std::string name = entry.GetName();
        PWStringUtils::ToUpper(name);
        PWStringUtils::Trim(name, trimSet);
        if (name == part)
            return true;
    }
    return false;
}

/// Counts the bytes at the start of the text that are in the set.
std::size_t LeadingIn(std::string_view text, std::string_view set) {
    const std::size_t first = text.find_first_not_of(set);
    return first == std::string_view::npos ? text.size() : first;
}

} // namespace

PWSceneDynamicSceneHeading::PWSceneDynamicSceneHeading(const PWScene& scene, const PWScript& script)
    : mHeading(scene.GetHeadingText()), mText(script.GetText()) {
    Split(mHeading);
    CutAttributedParts(scene, mHeading);
}

PWSceneDynamicSceneHeading::PWSceneDynamicSceneHeading(const std::string& heading, const PWSPText* text)
    : mHeading(heading), mText(text) {
    Split(mHeading);
}

void PWSceneDynamicSceneHeading::Split(const std::string& heading) {
    const PWTypewiseLists& lists = ListsOf(mText);
    const std::string& separator = lists.sceneIntroSeparator;
    const std::string intro = PWStringUtils::Trimmed(separator, PWStringUtils::kWhitespace);
    const std::size_t found = intro.empty() ? std::string::npos : heading.find(intro);
    if (found == std::string::npos) {
        mLocation = heading;
    } else {
        mIntro = heading.substr(0, found);
        // The separator as the writer typed it: whole when it is there, else only its trimmed core.
        const bool whole = heading.compare(found, separator.size(), separator) == 0;
        const std::size_t start = found + (whole ? separator.size() : intro.size());
        if (start < heading.size()) {
            mLocation = heading.substr(start);
            mLocationStart = start;
        }
    }
    SplitTime();
}

void PWSceneDynamicSceneHeading::SplitTime() {
    const PWTypewiseLists& lists = ListsOf(mText);
    const std::string& separator = lists.timeOfDaySeparator;
    const std::string time = PWStringUtils::Trimmed(separator, PWStringUtils::kWhitespace);
    const std::string trimSet = time + std::string(PWStringUtils::kWhitespace);
    const std::size_t found = time.empty() ? std::string::npos : mLocation.rfind(time);
    if (found == std::string::npos) {
        PWStringUtils::TrimRight(mLocation, separator);
        return;
    }
    const std::string candidate = PWStringUtils::Trimmed(std::string_view(mLocation).substr(found), trimSet);
    if (!IsListed(lists.timesOfDay, candidate, trimSet) && IsListed(lists.locations, mLocation, trimSet)) {
        PWStringUtils::TrimRight(mLocation, separator);
        return;
    }
    TakeTimeFrom(found);
}

void PWSceneDynamicSceneHeading::TakeTimeFrom(std::size_t separator) {
    const std::string& untrimmed = ListsOf(mText).timeOfDaySeparator;
    const std::string trimSet =
        PWStringUtils::Trimmed(untrimmed, PWStringUtils::kWhitespace) + std::string(PWStringUtils::kWhitespace);
    const std::string_view rest = std::string_view(mLocation).substr(separator);
    mTime = PWStringUtils::Trimmed(rest, trimSet);
    mTimeStart = mLocationStart + separator + LeadingIn(rest, trimSet);
    mLocation.resize(separator);
    PWStringUtils::TrimRight(mLocation, untrimmed);
}

void PWSceneDynamicSceneHeading::CutAttributedParts(const PWScene& scene, const std::string& heading) {
    if (!scene.IsValid())
        return;
    // Each part is cut where the split found it, so that a time that also occurs in the location ("EXT. DAYTONA -
    // DAY") keeps its own runs.
    const auto cut = [&](const std::string& part, std::size_t start) {
        const int from = PWStringUtils::GetUTF16Length(std::string_view(heading).substr(0, start));
        return scene.GetAttributedText(from, PWStringUtils::GetUTF16Length(part));
    };
    if (!mIntro.empty())
        mIntroText = cut(mIntro, 0);
    if (!mLocation.empty())
        mLocationText = cut(mLocation, mLocationStart);
    if (!mTime.empty())
        mTimeText = cut(mTime, mTimeStart);
}
