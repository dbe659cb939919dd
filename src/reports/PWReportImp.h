#pragma once

#include "core/fonts/PWCharsetDetector.h"
#include "core/geometry/PWGenericRange.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/progress/PWIncrementalActionRunner.h"
#include "platform/progress/PWIncrementalActionTaker.h"
#include "reports/PWReportElement.h"

#include <functional>
#include <string>

class PWReportPrefs;
class PWSPText;
class PWScript;
class PWStyledText;

/// The base of every report: it reads a script's text and writes formatted lines at the end of another text.
///
/// A builder holds the script still while it lives: the script's updates are suspended, and its selection and scroll
/// position are put back when it goes. A line is written by applying its format at the end of the output and then
/// appending its words, which take the format of the insertion point.
class PWReportImp : public PWIncrementalActionTaker {
public:
    PWReportImp(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText, PWReportPrefs& prefs);
    ~PWReportImp() override;
    PWReportImp(const PWReportImp&) = delete;
    PWReportImp& operator=(const PWReportImp&) = delete;

    [[nodiscard]] int GetStepCount() override { return 0; }
    void End() override {}
    [[nodiscard]] virtual std::string GetReportName() const { return {}; }
    [[nodiscard]] virtual std::string GetProgressMessage() const { return {}; }
    /// Steps the builder to its end under a progress window; Cancelled when the user stopped it there.
    [[nodiscard]] virtual PWRunResult Run();
    [[nodiscard]] virtual std::string GetTitleSuffix() const { return {}; }

    /// The source's title without its extension, then the report's suffix.
    [[nodiscard]] std::string GetTitle() const;

protected:
    bool DoStep(int& /*position*/) override { return false; }

    /// While one lives, the lines appended in the output's insertion format gather and go in as one piece, as soon
    /// as anything else touches the output. A long report is thousands of short pieces, and every insertion has a
    /// cost of its own. Only for builders that reach the output through this class alone.
    class GatheredLines {
    public:
        explicit GatheredLines(PWReportImp& report) : mReport(report) { ++report.mGathering; }
        GatheredLines(const GatheredLines&) = delete;
        GatheredLines& operator=(const GatheredLines&) = delete;
        ~GatheredLines();

    private:
        PWReportImp& mReport;
    };

    void AppendText(const std::string& text);
    void AppendPlainText(const std::string& text);
    [[nodiscard]] PWAttributedString MakeAttributedText(const std::string& text);
    /// Formats the text's selection, which the builders keep at its end.
    static void ApplyElementFormat(PWStyledText& text, const PWReportElementFormat& format);
    void ApplyElementFormat(const PWReportElementFormat& format) { ApplyElementFormat(*GetOutputText(), format); }
    void WriteTitle();

    void ExpandDualDialogue();
    void CollapseDualDialogue();

    // Shared by the reports that put the title and the page number in the header and the date in the footer.
    enum class HeaderTitle { Plain, Attributed };
    /// The header's line can end with a paragraph mark; `extra` writes into the header before it is stored.
    void SetUpHeaderAndFooter(HeaderTitle title, bool endHeaderLine,
                              const std::function<void(PWStyledText& header)>& extra = {});

    /// A copy of the line format of the id, with no extra indent.
    [[nodiscard]] PWReportElementFormat GetElementFormat(int id) const;
    [[nodiscard]] int GetOutputLength() const;
    void AddTabStop(PWStyledText& text, int position, int type) const;
    void ClearTabStopsAtEnd();

    [[nodiscard]] PWReportPrefs& GetPrefs() const { return mPrefs; }
    [[nodiscard]] PWSPText& GetScriptText() const { return mScriptText; }
    [[nodiscard]] PWScript& GetScript() const;
    /// The output, with every gathered line in it.
    [[nodiscard]] PWStyledText* GetOutputText() const {
        WriteGatheredLines();
        return mOutputText;
    }

private:
    void WriteGatheredLines() const;

    PWReportPrefs& mPrefs;
    PWCharsetDetector mDetector{PWScripts::AllButLatin};
    PWStyledText* mOutputText;
    PWSPText& mScriptText;
    PWGenericRange<int> mSavedSelection;
    PWPoint mSavedScroll;
    std::string mDocumentTitle;
    bool mExpandedDualDialogue = false;
    int mGathering = 0;
    /// Appended while gathering, in the output's insertion format, and not yet written.
    mutable std::string mGatheredLines;
};
