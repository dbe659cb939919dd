#include "formats/import/PWTextCleaner.h"

#include "formats/import/ImportedParagraph.h"
#include "text/styled/PWTextBuilder.h"

namespace {

/// A step takes the lines of this many bytes at least, so that a long text shows its progress without a notice and a
/// look for cancelling at every line.
constexpr int kBytesPerStep = 10 * 1024;

} // namespace

bool PWTextCleaner::DoStep(int& progress) {
    for (const int stepEnd = progress + kBytesPerStep; progress < stepEnd;) {
        const std::string_view rest = std::string_view(GetInput()).substr(progress);
        const std::size_t end = rest.find_first_of("\r\n");
        mLines.push_back(rest.substr(0, end));
        if (end == rest.npos) {
            AppendLines();
            progress = GetInputSize();
            return false;
        }
        progress += static_cast<int>(end) + 1 + rest.substr(end).starts_with("\r\n");
    }
    return true;
}

void PWTextCleaner::AppendLines() {
    PWTextBuilder builder(mText);
    for (const std::string_view line : mLines) {
        builder.BeginParagraph();
        AppendImportedRun(builder, line);
    }
}
