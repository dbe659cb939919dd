#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// What the command line asks for.
struct PXCommandLineInfo {
    enum class Job { Edit, Convert, ShowHelp, ShowVersion };

    /// Its text says what is wrong, in one line.
    class UsageError : public std::runtime_error {
        using runtime_error::runtime_error;
    };

    /// The arguments do not include the program's name. Throws UsageError.
    [[nodiscard]] static PXCommandLineInfo Parse(std::span<const std::string> arguments);
    [[nodiscard]] static std::string_view GetHelp();
    [[nodiscard]] static bool IsLink(std::string_view argument) {
        return argument.starts_with("penwick://") || argument.starts_with("pwcollab:");
    }

    Job job = Job::Edit;
    /// Absolute paths of documents, and links, in the order given.
    std::vector<std::string> requests;
    std::string source;
    std::string destination;
    bool includeTitlePage = false;
    /// Whether to share usage statistics from now on, when the command line says.
    std::optional<bool> shareUsage;
};
