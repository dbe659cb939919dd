#pragma once

#include "core/PWAbstractSingleton.h"
#include "productivity/PWProductivityDatabaseMgr.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

/// A local-epoch time: the wall clock of the writer's zone, read as if it were UTC.
[[nodiscard]] int LocalDate(int year, int month, int day, int hour = 12, int minute = 0);

/// The writer's zone for the length of a scope.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* current = getenv("TZ"))
            mPrevious = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        mPrevious ? setenv("TZ", mPrevious->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> mPrevious;
};

/// Each test starts from an empty productivity.db of its own.
class ProductivityTest : public testing::Test {
protected:
    ProductivityTest();

    [[nodiscard]] PWProductivityDatabaseMgr& Database() { return *PWProductivityDatabaseMgr::GetInstance(); }
    /// A closed session of the script, stored as the writer's would be.
    void AddSession(int start, int end, double pagesAdded, int wordsAdded = 0, double pagesDeleted = 0);
    void AddAppSession(int start);
    [[nodiscard]] int CountRows(const std::string& table);

private:
    PWScopedInstance<PWProductivityDatabaseMgr> mDatabase;
};
