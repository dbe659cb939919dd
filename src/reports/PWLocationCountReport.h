#pragma once

#include "reports/PWReportImp.h"

#include <string>
#include <vector>

class PWLocationReportPrefs;

/// A scene heading cut into its intro, location and time of day, in the order the chosen arrangement groups them.
struct PWLocationReportItem {
    enum Kind { None = 0, Intro = 1, Location = 2, TimeOfDay = 3 };
    struct Part {
        int kind = None;
        std::string text;
    };

    Part first;
    Part second;
    Part third;
    int headingOffset = 0;

    /// The text of the first part of that kind, else of the third part.
    [[nodiscard]] const std::string& GetText(int kind) const;
};

/// Where the script's scenes take place: its scene headings in script order with their pages, or an outline grouped
/// by location, intro or time of day with the number of scenes in each group.
class PWLocationCountReport : public PWReportImp {
public:
    PWLocationCountReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                          PWReportPrefs& prefs);

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;

protected:
    bool DoStep(int& position) override;

private:
    enum class Arrangement { ScriptOrder, ByLocation, MostScenesFirst, FewestScenesFirst, ByIntro, ByTimeOfDay };

    void Gather(int& position);
    [[nodiscard]] PWLocationReportItem MakeItem(int headingOffset) const;
    void WriteFlatList();
    void WriteOutline();
    void SortItems();
    void WriteSceneLine(const PWLocationReportItem& item, const PWReportElementFormat& format, const int* count);

    Arrangement mArrangement;
    int mNextScene = 0;
    std::vector<PWLocationReportItem> mItems;
};
