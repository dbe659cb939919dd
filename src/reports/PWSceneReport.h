#pragma once

#include "core/values/PWUUID.h"
#include "reports/PWReportImp.h"
#include "text/TextTypes.h"

#include <string>
#include <vector>

class PWScene;
class PWSceneReportPrefs;

/// A character in a scene's line of the scene report, with the speeches counted there.
struct PWSceneReportCharacter {
    std::string name;
    int count = 0;
    /// In bold italics: one of the scene's cast, or a speaker met here first.
    bool marked = false;
};

/// One line of the scene report: a scene, or the text before the first one.
struct PWSceneReportItem {
    std::string heading;
    std::string number;
    /// A share of a page; below 0 while unset.
    double length = -1.0;
    std::string lengthText;
    std::string startPage;
    std::string endPage;
    std::vector<PWSceneReportCharacter> characters;
    std::vector<PWUUID> tags;
    std::string intro;
    std::string timeOfDay;
    std::string location;
    /// From 1; 0 for the text before the first scene.
    int sceneOrder = 0;
    int sortWeight = 0;
};

/// The table of the script's scenes: number, heading, page and length in eighths, with each scene's characters and,
/// when asked, its tags; then the longest and shortest scenes and the last page.
class PWSceneReport : public PWReportImp {
public:
    PWSceneReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                  PWReportPrefs& prefs);

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;

protected:
    bool DoStep(int& position) override;

private:
    void Gather(int& position, int sceneCount);
    void AddPreSceneItem();
    [[nodiscard]] PWSceneReportItem MakeItem(const PWScene& scene) const;
    void CountSpeakers(const PWRange& range);
    void FindLongestAndShortest();
    void MeasureColumns();
    void SetUpHeaderAndFooter();
    void AddTableTabStops(PWStyledText& text, const PWReportElementFormat& format) const;
    void WriteColumnTitles(PWStyledText& text);
    void WriteBody();
    void SortItems();
    void WriteItem(const PWSceneReportItem& item, bool withTags);
    void WriteTags(const PWSceneReportItem& item);
    void AppendInTagsFont(const std::string& text);

    PWSceneReportPrefs& mPrefs;
    bool mNumbered;
    PWSceneReportItem mLongest;
    PWSceneReportItem mShortest;
    int mNumberWidth = 0;
    int mHeadingWidth = 0;
    int mLengthWidth = 0;
    int mPageWidth = 0;
    PWReportElementFormat mSummary;
    PWReportElementFormat mRow;
    PWReportElementFormat mMarkedNames;
    PWReportElementFormat mPlainNames;
    PWReportElementFormat mHeader;
    PWReportElementFormat mTags;
    PWReportElementFormat mColumns;
    std::vector<PWSceneReportItem> mItems;
};
