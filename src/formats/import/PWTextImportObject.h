#pragma once

#include "formats/import/ImportedParagraph.h"
#include "formats/import/LineClassifier.h"
#include "formats/import/PWImportObject.h"

#include <map>
#include <optional>

/// Turns UTF-8 text into a script, a line to a step and in three passes: it surveys the lines, learns how this text
/// lays its elements out, and then decides with what it has learnt.
class PWTextImportObject : public PWImportObject {
public:
    /// Character formats, by the byte offset at which each ends.
    using Formats = std::map<std::size_t, PWFontDesc>;

    PWTextImportObject(PWSPText& text, PWIStream& stream, std::string name, ImportMode mode = ImportMode::Plain);

    /// For input that was styled text.
    void SetFormats(Formats formats) { mFormats = std::move(formats); }
    [[nodiscard]] int GetStepCount() override { return 2 * GetInputSize(); }
    /// What the import learnt of how the text lays its elements out.
    [[nodiscard]] const ImportHabits& GetHabits() const { return mContext.habits; }

protected:
    bool DoStep(int& progress) override;

private:
    enum class Pass { Survey, Learning, Insertion, Done };

    void BeginPass(Pass pass);
    [[nodiscard]] int GetProgress() const;
    [[nodiscard]] ImportLine ReadLine();
    void HandleLine();
    void Place(bool opensParagraph);
    [[nodiscard]] bool GatherDualDialogue();
    void FlushDualDialogue();
    void Insert(const ImportLine& line, bool opensParagraph);
    void AddRuns(std::string_view words, ImportedParagraph& paragraph) const;

    PWSPText& mText;
    Formats mFormats;
    std::vector<SourceLine> mLines;
    LineClassifier::Context mContext;

    Pass mPass = Pass::Survey;
    std::size_t mLinesRead = 0;
    ImportLine mPrevious;
    ImportLine mCurrent;
    ImportLine mNext;
    /// The last scene number that was a line by itself.
    std::string mBareNumber;
    /// The indent of the last line read that holds words, while no other line has come since.
    std::optional<int> mIndentAbove;
    std::vector<ImportedParagraph> mParagraphs;
    /// The last line inserted ended inside a word, which the next line of its paragraph finishes.
    bool mWordGoesOn = false;
};
