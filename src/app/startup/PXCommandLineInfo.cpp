#include "app/startup/PXCommandLineInfo.h"

#include <filesystem>
#include <fmt/format.h>

namespace fs = std::filesystem;

namespace {

using UsageError = PXCommandLineInfo::UsageError;

/// The value of "--name=value", or else the argument that follows "--name".
std::string TakeValue(std::span<const std::string> arguments, std::size_t& index, std::string_view what = "a file") {
    const std::string& option = arguments[index];
    const std::size_t equals = option.find('=');
    std::string value;
    if (equals != std::string::npos)
        value = option.substr(equals + 1);
    else if (index + 1 < arguments.size() && !arguments[index + 1].starts_with("--"))
        value = arguments[++index];

    if (value.empty())
        throw UsageError(fmt::format("{} needs {}", option.substr(0, equals), what));
    return value;
}

void CheckConversion(const PXCommandLineInfo& info) {
    if (info.source.empty() || info.destination.empty())
        throw UsageError("a conversion needs both --pwx-src and --pdf-dest");
    if (!info.requests.empty())
        throw UsageError(fmt::format("unexpected argument in a conversion: {}", info.requests.front()));
    if (std::error_code error; info.source == info.destination || fs::equivalent(info.source, info.destination, error))
        throw UsageError(fmt::format("{} is both the source and the destination", info.source));
}

} // namespace

PXCommandLineInfo PXCommandLineInfo::Parse(std::span<const std::string> arguments) {
    PXCommandLineInfo info;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const std::string name = argument.substr(0, argument.find('='));
        if (argument.empty())
            continue;
        if (optionsEnded || !argument.starts_with('-'))
            info.requests.push_back(IsLink(argument) ? argument : fs::absolute(argument).string());
        else if (IsLink(std::string_view(argument).substr(1)))
            // The desktop hands over a link of a scheme that CustomURLProtocol registered with a "-" before it.
            info.requests.push_back(argument.substr(1));
        else if (argument == "--")
            optionsEnded = true;
        else if (argument == "--help" || argument == "-h")
            return {.job = Job::ShowHelp};
        else if (argument == "--version")
            return {.job = Job::ShowVersion};
        else if (name == "--pwx-src")
            info.source = TakeValue(arguments, index);
        else if (name == "--pdf-dest")
            info.destination = TakeValue(arguments, index);
        else if (argument == "--pdf-include-title-page")
            info.includeTitlePage = true;
        else if (name == "--room")
            // The room is joined as a link would join it, here or in the program already running.
            info.requests.push_back("pwcollab:" + TakeValue(arguments, index, "a session ID"));
        else if (argument == "--tbenable" || argument == "--tbdisable")
            info.shareUsage = argument == "--tbenable";
        else
            throw UsageError(fmt::format("unknown option {}", argument));
    }

    if (!info.source.empty() || !info.destination.empty() || info.includeTitlePage) {
        CheckConversion(info);
        info.job = Job::Convert;
    }
    return info;
}

std::string_view PXCommandLineInfo::GetHelp() {
    return R"(Usage: penwick [FILE...] [--room ID]
       penwick --pwx-src FILE --pdf-dest FILE [--pdf-include-title-page]

Opens scripts in Penwick, a word processor for screenwriters, or turns one into a PDF without a window.

  --room ID                  join the collaboration session with this ID
  --pwx-src FILE             the script to convert
  --pdf-dest FILE            the PDF to write
  --pdf-include-title-page   begin the PDF with the title page
  --tbenable, --tbdisable    share usage statistics, or stop sharing them
  --help                     show this help
  --version                  show the version

Exit status: 0 on success, 1 when a conversion fails, 2 for a mistake in the arguments.
)";
}
