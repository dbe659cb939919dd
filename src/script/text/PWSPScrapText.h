#pragma once

#include "script/elements/PWElementList.h"
#include "script/text/PWSPParagraphRun.h"
#include "text/scraps/PWEngineScrapText.h"

#include <map>
#include <vector>

/// A piece of a script: its text, and all that the script kept beside that. Offsets count from the piece's start.
class PWSPScrapText : public PWEngineScrapText {
public:
    /// Where text was deleted under a revision.
    struct Deletion {
        int offset = 0;
        int revisionID = 0;
    };

    PWSPScrapText();
    explicit PWSPScrapText(std::shared_ptr<PWStyledText> text);

    /// The elements of the script that it came from, by which another script finds its own.
    [[nodiscard]] const PWElementList& GetElementList() const { return mElements; }
    void SetElementList(const PWElementList& elements) { mElements = elements; }
    /// The element that it starts in; null when that is not known.
    [[nodiscard]] const PWElement* GetElement() const;
    void SetElement(const PWElement& element);

    /// In order.
    [[nodiscard]] std::vector<PWSPParagraphRun>& GetParagraphRuns() { return mRuns; }
    [[nodiscard]] const std::vector<PWSPParagraphRun>& GetParagraphRuns() const { return mRuns; }
    /// The texts of the runs' alternate lines, by id.
    [[nodiscard]] std::map<int, std::shared_ptr<PWStyledText>>& GetAlternates() { return mAlternates; }
    [[nodiscard]] const std::map<int, std::shared_ptr<PWStyledText>>& GetAlternates() const { return mAlternates; }
    [[nodiscard]] std::vector<Deletion>& GetDeletions() { return mDeletions; }
    [[nodiscard]] const std::vector<Deletion>& GetDeletions() const { return mDeletions; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;
    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    PWElementList mElements;
    PWStyleSheetID mElement;
    std::vector<PWSPParagraphRun> mRuns;
    std::map<int, std::shared_ptr<PWStyledText>> mAlternates;
    std::vector<Deletion> mDeletions;
};
