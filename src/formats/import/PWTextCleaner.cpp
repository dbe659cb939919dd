#include "formats/import/PWTextCleaner.h"

#include "formats/import/ImportedParagraph.h"
#include "text/styled/PWTextBuilder.h"

bool PWTextCleaner::DoStep(int& progress) {
    const std::string_view rest = std::string_view(GetInput()).substr(progress);
    const std::size_t end = rest.find_first_of("\r\n");
    mLines.push_back(rest.substr(0, end));
    if (end != rest.npos) {
        progress += static_cast<int>(end) + 1 + rest.substr(end).starts_with("\r\n");
        return true;
    }

    PWTextBuilder builder(mText);
    for (const std::string_view line : mLines) {
        builder.BeginParagraph();
        AppendImportedRun(builder, line);
    }
    progress = GetInputSize();
    return false;
}
