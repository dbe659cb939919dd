#pragma once

#include "core/commands/CommandId.h"
#include "tests/script/support/ScriptFixture.h"

#include <string>
#include <vector>

class PWReportPrefs;
class PWStyledText;

/// The lines of a text, one to a paragraph, without their marks.
[[nodiscard]] std::vector<std::string> TextLines(const PWStyledText& text);

/// Runs reports over the script of a ScriptTest into a document that no window shows.
class ReportTest : public ScriptTest {
protected:
    /// The report's lines. The source document is called "Story.pwx".
    std::vector<std::string> RunReport(CommandId id, PWReportPrefs& prefs);
    /// The text of the last report, and its header.
    [[nodiscard]] PWStyledText& Output() const;
    [[nodiscard]] std::vector<std::string> HeaderLines() const;

private:
    std::shared_ptr<class PWEngineDocument> mOutput;
};
