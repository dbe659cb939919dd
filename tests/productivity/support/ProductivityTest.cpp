#include "tests/productivity/support/ProductivityTest.h"

#include "productivity/PWProductivitySession.h"

#include <filesystem>
#include <fmt/format.h>

int LocalDate(int year, int month, int day, int hour, int minute) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return static_cast<int>(timegm(&fields));
}

namespace {

std::unique_ptr<PWProductivityDatabaseMgr> FreshDatabase() {
    auto database = std::make_unique<PWProductivityDatabaseMgr>();
    std::filesystem::remove(database->GetDatabasePath());
    std::filesystem::remove(database->GetDatabasePath() + ".damaged");
    database->Initialize();
    return database;
}

} // namespace

ProductivityTest::ProductivityTest() : mDatabase(FreshDatabase()) {}

void ProductivityTest::AddSession(int start, int end, double pagesAdded, int wordsAdded, double pagesDeleted) {
    auto session = std::make_shared<PWProductivitySession>(PWUUID(), 1, start, 0);
    session->SetSessionId(Database().AddProductivitySession(session));
    session->AddPages(static_cast<float>(pagesAdded));
    session->AddPages(static_cast<float>(-pagesDeleted));
    session->AddWords(wordsAdded);
    session->SetEndDate(end);
    Database().UpdateProductivitySession(session);
}

void ProductivityTest::AddAppSession(int start) {
    ASSERT_TRUE(Database().Execute(fmt::format("INSERT INTO app_sessions (StartDate, GMTOffset) VALUES ({}, 0)", start)));
}

int ProductivityTest::CountRows(const std::string& table) {
    return Database().QueryInt("SELECT COUNT(*) FROM " + table);
}
