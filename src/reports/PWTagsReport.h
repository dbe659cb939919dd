#pragma once

#include "core/values/PWUUID.h"
#include "reports/PWReportImp.h"
#include "text/TextTypes.h"

#include <set>
#include <string>
#include <vector>

/// What the two tags reports share.
class PWTagsReportImp : public PWReportImp {
public:
    using PWReportImp::PWReportImp;

    /// The two reports name themselves; this is the name of the tags report as such.
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;

protected:
    /// The range of scene `index`, or for -1 the text before the first scene; empty when there is none.
    [[nodiscard]] PWRange GetSceneRange(int index) const;
};

/// The scenes in script order, each with the tags used in it, grouped by category. Scenes without tags are left out.
class PWTagsReportByScene : public PWTagsReportImp {
public:
    PWTagsReportByScene(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                        PWReportPrefs& prefs);

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override { return "Tags Report By Scene"; }

protected:
    bool DoStep(int& position) override;

private:
    void WritePreScene();
    void WriteWith(PWReportElementFormat& slot, const std::string& text);
    void WriteTags(const std::vector<PWUUID>& tags);

    PWReportElementFormat mHeading;
    PWReportElementFormat mCategory;
    PWReportElementFormat mTag;
};

/// One use of a tag in a scene, as the report by tag lists them.
struct PWTagsReportRecord {
    /// -1 for the text before the first scene.
    int scene = -1;
    std::string label;
    std::string category;
    int categoryOrder = 0;

    /// By category order, label in any case and then exactly, and scene: categories of one order share their tags'
    /// order. The category's name comes last, so that a tag of each with one label in one scene is kept twice.
    bool operator<(const PWTagsReportRecord& other) const;
};

/// The categories and their tags in order, each tag with the scenes it is used in when asked, written in four
/// elements of its own in a new script.
class PWTagsReportByTag : public PWTagsReportImp {
public:
    PWTagsReportByTag(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                      PWReportPrefs& prefs);

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override { return "Tags Report By Tag"; }

protected:
    bool DoStep(int& position) override;

private:
    void DefineElements();
    void GatherRecords();
    void WriteParagraph(const std::string& elementName, const std::string& text);

    bool mSceneHeadings;
    /// The set's records in its order, so that a step reaches its record at once.
    std::vector<PWTagsReportRecord> mRecords;
};
