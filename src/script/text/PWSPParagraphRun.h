#pragma once

#include "core/streams/PWStreamObject.h"
#include "text/TextTypes.h"
#include "text/paragraphs/PWAbstractParagraphRun.h"

#include <memory>
#include <string>
#include <vector>

class PWAttributedString;
class PWCastList;
class PWColor;
class PWSPText;
class PWSubordinateTo;
class PWUUID;

/// What a paragraph of a script carries beside its text. Copies share it until one of them changes, so they are cheap.
/// A reference that a getter returns lasts until the run's next change.
class PWSPParagraphRun : public PWAbstractParagraphRun, public PWStreamObject {
public:
    PWSPParagraphRun();
    explicit PWSPParagraphRun(const PWRange& range);

    [[nodiscard]] bool IsEmpty() const override;
    /// Whether neither has changed since one was copied from the other.
    [[nodiscard]] bool SharesDataWith(const PWSPParagraphRun& other) const {
        return mData == other.mData && SharesUserDataWith(other);
    }
    /// Takes everything but the range.
    void CopyDataFrom(const PWSPParagraphRun& other);
    /// Without the mark.
    [[nodiscard]] PWRange GetParagraphRange(const PWSPText& text) const;

    [[nodiscard]] const std::string& GetNumber() const;
    void SetNumber(std::string number);
    [[nodiscard]] const std::string& GetLabel() const;
    void SetLabel(std::string label);
    [[nodiscard]] const std::string& GetBookmark() const;
    void SetBookmark(std::string bookmark);
    /// The unset colour when it has none.
    [[nodiscard]] const PWColor& GetColor() const;
    void SetColor(const PWColor& color);
    /// Whether a cue is marked as continuing the character's last speech.
    [[nodiscard]] bool GetAutoContinued() const;
    void SetAutoContinued(bool continued);

    // ---- A scene heading's

    [[nodiscard]] const PWAttributedString& GetTitle() const;
    [[nodiscard]] const std::string& GetTitleText() const;
    void SetTitle(PWAttributedString title);
    void SetTitle(std::string title);
    [[nodiscard]] const PWAttributedString& GetSummary() const;
    void SetSummary(PWAttributedString summary);
    void SetSummary(std::string summary);
    [[nodiscard]] const PWCastList& GetCastList() const;
    void SetCastList(PWCastList castList);
    [[nodiscard]] bool IsCastListValid() const;
    void SetCastListValid(bool valid);
    [[nodiscard]] const PWSubordinateTo& GetSubordinateTo() const;
    void SetSubordinateTo(const PWSubordinateTo& link);

    // ---- Links to list items

    [[nodiscard]] const std::vector<PWUUID>& GetLinks() const;
    void AddLink(const PWUUID& item);
    void RemoveLinks(const PWUUID& item);

    // ---- Alternate lines: their ids in the text's manager, and where among them the line that shows belongs

    [[nodiscard]] const std::vector<int>& GetAltIds() const;
    void SetAltIds(std::vector<int> ids);
    /// Unless the run has it.
    void AddAltId(int id);
    [[nodiscard]] bool HasAlts() const { return !GetAltIds().empty(); }
    [[nodiscard]] int GetCurrentAltIndex() const;
    /// From 0 to the number of ids; any other index stands for the last id.
    void SetCurrentAltIndex(int index);
    /// Each of these is one undo step, and changes the paragraph's text.
    void AddAlt(PWSPText& text, int count = 1);
    void RemoveAlt(PWSPText& text, int count = 1);
    void NextAlt(PWSPText& text, int count = 1);
    void PreviousAlt(PWSPText& text, int count = 1);
    void JumpToAlt(PWSPText& text, int index);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    struct Data;

    [[nodiscard]] Data& Edit();
    template <typename Value>
    void Set(Value Data::*field, Value value);

    std::shared_ptr<Data> mData;
};
