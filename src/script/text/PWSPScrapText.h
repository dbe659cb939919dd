#pragma once

#include "script/elements/PWElementList.h"
#include "script/notes/PWSPScrapNoteScrapItem.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/tags/PWTagsDataStream.h"
#include "script/text/PWSPParagraphRun.h"
#include "text/scraps/PWEngineScrapText.h"

#include <map>
#include <vector>

class PWAltManager;

/// A piece of a script: its text, and all that the script kept beside that. Offsets count from the piece's start.
class PWSPScrapText : public PWEngineScrapText {
public:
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
    /// Takes the runs of a text in which the piece begins at `start`, and copies of their alternate lines.
    void SetParagraphRuns(std::vector<PWSPParagraphRun> runs, int start, const PWAltManager& alternates);
    /// The texts of the runs' alternate lines, by id.
    [[nodiscard]] std::map<int, std::shared_ptr<PWStyledText>>& GetAlternates() { return mAlternates; }
    [[nodiscard]] const std::map<int, std::shared_ptr<PWStyledText>>& GetAlternates() const { return mAlternates; }
    [[nodiscard]] std::vector<PWDeletionRun>& GetDeletions() { return mDeletions; }
    [[nodiscard]] const std::vector<PWDeletionRun>& GetDeletions() const { return mDeletions; }
    [[nodiscard]] const std::vector<PWSPScrapNoteScrapItem>& GetNoteItems() const { return mNotes; }
    [[nodiscard]] std::vector<PWSPScrapNoteScrapItem>& GetNoteItems() { return mNotes; }
    void AddNoteItem(const PWSPScrapNoteScrapItem& item) { mNotes.push_back(item); }
    /// The definitions of the tags that its text carries.
    [[nodiscard]] const PWTagsDataStream& GetTags() const { return mTags; }
    void SetTags(PWTagsDataStream tags) { mTags = std::move(tags); }

    /// Takes what the script keeps beside the range, whose text the scrap holds.
    void CopySideData(const PWSPText& source, const PWRange& range);
    /// Puts that back around the scrap's text, which has been unfolded at the offset from a block of dual dialogue.
    void RestoreSideData(PWSPText& target, int offset, int blockStart) const;
    /// Gives the runs' alternate lines copies of their own in another place.
    void AdoptAlternates(PWAltManager& manager);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;
    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    PWElementList mElements;
    PWStyleSheetID mElement;
    std::vector<PWSPParagraphRun> mRuns;
    std::map<int, std::shared_ptr<PWStyledText>> mAlternates;
    std::vector<PWDeletionRun> mDeletions;
    std::vector<PWSPScrapNoteScrapItem> mNotes;
    PWTagsDataStream mTags;
};
