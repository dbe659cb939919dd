#pragma once

#include "core/PWScopedHandler.h"
#include "document/StHideScriptNotes.h"
#include "printing/PWPrintEngineObject.h"
#include "script/text/PWSPText.h"

class PWSPDocument;

/// Prints the pages of a script that a range and the print settings choose, with or without its title page.
///
/// For as long as it lives the script is as it prints: notes hidden, dual dialogue folded (but for a block taller than
/// a page, which prints as its two speeches one after the other) and continueds up to date.
/// The pages are chosen from that layout. Afterwards the writer has the script back as it was.
class PWPrintScript : public PWPrintEngineObject {
public:
    /// The range lists pages or, where the print settings say so, scenes.
    PWPrintScript(PWSPDocument& document, std::string_view range, bool includeTitlePage,
                  const PWSPText::OutputState& output);

    void PrintPage(PWPrintContextImp& context, int index) const override;

protected:
    [[nodiscard]] std::string GetJobName() const override;

private:
    void DrawCharacterName(PWPrintContextImp& context, const std::string& name) const;

    PWSPText& mScript;
    // In the order in which they begin.
    PWScopedHandler mKeepUnmodified;
    PWScopedHandler mTitlePageView;
    StHideScriptNotes mHideNotes;
    PWScopedHandler mFoldDualDialogue;
    PWScopedHandler mUnfoldTallDualDialogue;
    PWScopedHandler mOutput;
};
