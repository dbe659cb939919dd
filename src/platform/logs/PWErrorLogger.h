#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/messaging/PWObserver.h"

#include <string>
#include <string_view>

/// Appends a line to "Penwick.log" in the user's data folder for every PWLogErrorMessage posted while it lives.
/// A line that cannot be written is lost without a word.
class PWErrorLogger : public PWAbstractSingleton<PWErrorLogger>, public PWObserver {
public:
    /// A log that has outgrown this is emptied before the next line.
    static constexpr int kLargestLog = 2 * 1024 * 1024;

    PWErrorLogger();

    void Notify(const PWNotification& notification) override;

private:
    static void Append(const std::string& path, std::string_view line);
};

/// The short way to put an error in that log.
class PWErrorHandler {
public:
    void LogError(const std::string& text, const std::string& detail) const;
};
