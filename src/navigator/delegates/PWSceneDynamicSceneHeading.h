#pragma once

#include "core/styles/PWAttributedString.h"

#include <string>

class PWScene;
class PWScript;
class PWSPText;

/// A scene heading split into intro, location and time of day, by the separators and the lists of scene intros,
/// locations and times of day of the script's Typewise lists: "INT. KITCHEN - NIGHT" is "INT", "KITCHEN" and
/// "NIGHT". The last separator divides location from time, unless the location as a whole is a listed one
/// ("BAR - GRILL") and what follows is no listed time. Each part also comes as the styled text that it was cut
/// from, taken from where the split found it in the heading. Made for one question and dropped.
class PWSceneDynamicSceneHeading {
public:
    PWSceneDynamicSceneHeading(const PWScene& scene, const PWScript& script);
    /// The split alone, of a plain heading, for a text's lists and separators (which may be null: the defaults).
    PWSceneDynamicSceneHeading(const std::string& heading, const PWSPText* text);
    virtual ~PWSceneDynamicSceneHeading() = default;

    /// The heading that was split.
    [[nodiscard]] const std::string& GetHeading() const { return mHeading; }
    [[nodiscard]] const std::string& GetIntro() const { return mIntro; }
    [[nodiscard]] const std::string& GetLocation() const { return mLocation; }
    [[nodiscard]] const std::string& GetTime() const { return mTime; }

    [[nodiscard]] const PWAttributedString& GetIntroText() const { return mIntroText; }
    [[nodiscard]] const PWAttributedString& GetLocationText() const { return mLocationText; }
    [[nodiscard]] const PWAttributedString& GetTimeText() const { return mTimeText; }

private:
    void Split(const std::string& heading);
    void SplitTime();
    void TakeTimeFrom(std::size_t separator);
    void CutAttributedParts(const PWScene& scene, const std::string& heading);

    std::string mHeading;
    std::string mIntro;
    std::string mLocation;
    std::string mTime;
    PWAttributedString mIntroText;
    PWAttributedString mLocationText;
    PWAttributedString mTimeText;
    const PWSPText* mText = nullptr;

    // Where in the heading each part starts, in bytes.
    std::size_t mLocationStart = 0;
    std::size_t mTimeStart = 0;
};
