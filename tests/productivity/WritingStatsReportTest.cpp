#include "tests/platform/support/ChosenPath.h"
#include "tests/productivity/support/ProductivityTest.h"

#include "core/errors/PWException.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/print/PWPrintDialog.h"
#include "productivity/PWProductivitySession.h"
#include "tests/platform/support/ScriptedDialogFactory.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using WritingStatsReport = ProductivityTest;
constexpr char kHeader[] = "Date,Pages Added,Pages Deleted,Duration\r\n";

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(WritingStatsReport, WithoutSessionsItIsTheHeaderAlone) {
    EXPECT_EQ(Database().MakeWritingStatsReport(), kHeader);
}

TEST_F(WritingStatsReport, ADayIsOneLineInDateOrderAcrossYears) {
    AddSession(LocalDate(2021, 1, 2, 9), LocalDate(2021, 1, 2, 10, 5), 1.25, 0, 0.04);
    AddSession(LocalDate(2021, 1, 2, 15), LocalDate(2021, 1, 2, 15, 10), 2.0);
    AddSession(LocalDate(2020, 12, 31, 22), LocalDate(2020, 12, 31, 22, 45), 12, 0, 0.3);
    AddSession(LocalDate(2021, 3, 5, 8), LocalDate(2021, 3, 5, 8), 0);
    EXPECT_EQ(Database().MakeWritingStatsReport(), std::string(kHeader) +
                                                       "\"December 31, 2020\",12,0.3,\"0h 45m\"\r\n"
                                                       "\"January 2, 2021\",3.3,0,\"1h 15m\"\r\n"
                                                       "\"March 5, 2021\",0,0,\"0h 0m\"\r\n");
}

TEST_F(WritingStatsReport, ADayWhoseSessionsAreOpenHasNoDuration) {
    const auto open = std::make_shared<PWProductivitySession>(PWUUID(), 1, LocalDate(2024, 5, 7, 12), 0);
    open->SetSessionId(Database().AddProductivitySession(open));
    EXPECT_EQ(Database().MakeWritingStatsReport(), std::string(kHeader) + "\"May 7, 2024\",0,0,\r\n");
}

TEST_F(WritingStatsReport, TheFileIsReplacedWholeOrLeftAsItWas) {
    const std::string folder = std::filesystem::temp_directory_path() / "penwick-stats-report";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Stats.csv";
    {
        std::ofstream(path) << "old report, much longer than the new one\n";
    }
    AddSession(LocalDate(2024, 5, 7, 10), LocalDate(2024, 5, 7, 11), 1);
    Database().WriteWritingStatsFile(path);
    EXPECT_EQ(ReadFile(path), std::string(kHeader) + "\"May 7, 2024\",1,0,\"1h 0m\"\r\n");

    EXPECT_THROW(Database().WriteWritingStatsFile(path + "/under-a-file.csv"), PWException);
    EXPECT_EQ(ReadFile(path), std::string(kHeader) + "\"May 7, 2024\",1,0,\"1h 0m\"\r\n");
    std::filesystem::remove_all(folder);
}

TEST_F(WritingStatsReport, AnExportSaysWhyItFailedAndACancelWritesNothing) {
    auto dialogs = std::make_unique<ScriptedDialogFactory>();
    ScriptedDialogFactory& asked = *dialogs;
    const PWScopedInstance<PWDialogFactory> installed(std::move(dialogs));
    const std::string folder = std::filesystem::temp_directory_path() / "penwick-stats-export";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/plain") << "a file, not a folder";

    auto failing = std::make_unique<ChosenPath>(folder + "/plain/Stats.csv");
    ChosenPath& chooser = *failing;
    {
        const PWScopedInstance<PWCommonDialogFactory> files(std::move(failing));
        EXPECT_FALSE(Database().ExportWritingStats("May 2024"));
        EXPECT_EQ(chooser.offeredName, "Writing Stats Report May 2024");
    }
    EXPECT_THAT(asked.GetMessageTexts(), testing::ElementsAre("The writing statistics could not be saved."));

    {
        const PWScopedInstance<PWCommonDialogFactory> files(std::make_unique<ChosenPath>(""));
        EXPECT_FALSE(Database().ExportWritingStats("May 2024"));
    }
    {
        const PWScopedInstance<PWCommonDialogFactory> files(std::make_unique<ChosenPath>(folder + "/Stats.csv"));
        EXPECT_TRUE(Database().ExportWritingStats("May 2024"));
    }
    EXPECT_EQ(ReadFile(folder + "/Stats.csv"), kHeader);
    EXPECT_EQ(asked.messages.size(), 1U);
    std::filesystem::remove_all(folder);
}

} // namespace
