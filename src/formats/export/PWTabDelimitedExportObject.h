#pragma once

#include "formats/export/PWExportObject.h"

#include <string_view>

/// A script's dialogue as a table for editing systems, with a row for each Dialogue paragraph. Every row has seven
/// fields: the title, the file's date, the scene, the character, the parenthetical, the paragraph's number and its text.
class PWTabDelimitedExportObject : public PWExportObject {
public:
    explicit PWTabDelimitedExportObject(const PWExportJob& job);

protected:
    bool DoStep(int& position) override;

private:
    void ReadParagraph(const PWSPText& script, int position, const std::string& words);
    /// For a cue that no dialogue has followed.
    void FinishSpeech();
    void WriteRow(std::string_view speaker, std::string_view number, std::string_view dialogue);

    std::string mFileDate;
    bool mIsFirstRow = true;

    std::string mScene;
    std::string mCue;
    std::string mParenthetical;
    bool mCueAwaitsRow = false;
    /// Nothing but the speech's own paragraphs has come since the cue.
    bool mSpeechIsUnbroken = false;
};
