#pragma once

#include "core/messaging/PWMessage.h"
#include "navigator/NavigatorNotifications.h"
#include "reports/PWReportImp.h"
#include "script/cast/PWCastDataGatherer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class PWCastReportPrefs;

/// Tells who shows the script's characters that their counts have been gathered anew.
class PWCastReportDataGathered : public PWTypedMessage<notifications::kCastReportDataGathered> {
public:
    explicit PWCastReportDataGathered(const std::shared_ptr<std::vector<PWCastDataRecord>>& records)
        : mRecords(records) {}
    [[nodiscard]] std::weak_ptr<std::vector<PWCastDataRecord>> GetRecords() const { return mRecords; }

private:
    std::weak_ptr<std::vector<PWCastDataRecord>> mRecords;
};

/// A table of the characters: their speeches, and the scenes in which they speak, are there without speaking, and
/// appear at all. Made without an output text, it only gathers the counts, at once.
class PWCastReport : public PWReportImp {
public:
    PWCastReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                 PWReportPrefs& prefs);

    [[nodiscard]] std::vector<PWCastDataRecord>& GetCastRecords() { return mGatherer.GetRecords(); }

    [[nodiscard]] int GetStepCount() override;
    [[nodiscard]] std::string GetReportName() const override;
    [[nodiscard]] std::string GetProgressMessage() const override;
    [[nodiscard]] std::string GetTitleSuffix() const override;

protected:
    bool DoStep(int& position) override;

private:
    /// The number columns from the left: dialogues, speaking, non-speaking and all scenes.
    enum Column { D, C, B, A, kColumns };

    void BuildReport();
    void MeasureColumns();
    void WriteColumnTitles(PWStyledText& target);
    void SortRecords();
    [[nodiscard]] bool IsIncluded(int column) const;
    [[nodiscard]] static int NumberOf(const PWCastDataRecord& record, int column);

    PWCastReportPrefs& mPrefs;
    PWCastDataGatherer mGatherer;
    std::array<std::string, kColumns> mUpperTitles;
    std::array<std::string, kColumns> mLowerTitles;
    std::array<int, kColumns> mWidths{};
    int mNameWidth = 0;
};
