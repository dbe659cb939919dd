#pragma once

#include "core/color/PWColor.h"
#include "core/streams/PWNameObject.h"
#include "core/values/PWDateTime.h"
#include "core/values/PWUUID.h"
#include "script/notes/ScriptNoteTypes.h"
#include "text/writers/PWWriter.h"

#include <memory>
#include <string>

class PWSPText;
class PWStyledText;

/// A writer's comment on a script. Where it is anchored is its run's business; see `PWScriptNoteRun`.
/// Copies share the body.
class PWScriptNote : public PWNameObject {
public:
    static constexpr int kNoNumber = -1;

    explicit PWScriptNote(int id = kNoNoteId);

    [[nodiscard]] int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    /// What replies know the note by.
    [[nodiscard]] const PWUUID& GetRefId() const { return mRefId; }
    void SetRefId(const PWUUID& id) { mRefId = id; }
    /// For a reply, the note that it answers.
    [[nodiscard]] const PWUUID& GetParentId() const { return mParentId; }
    void SetParentId(const PWUUID& id) { mParentId = id; }
    [[nodiscard]] bool HasParent() const { return !mParentId.IsNil(); }

    // ---- Where it is, as of the last renumbering. Numbers count from 1, in the order of the text.

    [[nodiscard]] int GetNumber() const { return mNumber; }
    void SetNumber(int number) { mNumber = number; }
    [[nodiscard]] bool HasNumber() const { return mNumber != kNoNumber; }
    [[nodiscard]] const std::string& GetPageLabel() const { return mPageLabel; }
    void SetPageLabel(std::string label) { mPageLabel = std::move(label); }
    [[nodiscard]] const std::string& GetSceneLabel() const { return mSceneLabel; }
    void SetSceneLabel(std::string label) { mSceneLabel = std::move(label); }

    // ---- What it says. These setters stamp the note as modified, but tell nobody and record no undo.

    /// The title.
    [[nodiscard]] std::string GetName() const override { return mTitle; }
    void SetName(const std::string& title) override;
    /// The body; never null.
    [[nodiscard]] PWStyledText* GetText() const { return mBody.get(); }
    void SetText(const PWStyledText& body);
    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    void SetColor(const PWColor& color);
    /// Empty when it has none.
    [[nodiscard]] const std::string& GetType() const { return mType; }
    void SetType(const std::string& type);

    // ---- Who wrote it, and when

    [[nodiscard]] const PWWriter& GetWriter() const { return mWriter; }
    void SetWriter(const PWWriter& writer) { mWriter = writer; }
    [[nodiscard]] PWDateTime GetCreationDate() const { return mCreated; }
    void SetCreationDate(PWDateTime date) { mCreated = date; }
    [[nodiscard]] PWDateTime GetModificationDate() const { return mModified; }
    void SetModificationDate(PWDateTime date) { mModified = date; }
    [[nodiscard]] std::string GetCreationDateText() const;
    [[nodiscard]] std::string GetModificationDateText() const;

    // ---- What older documents say of it

    [[nodiscard]] int GetMarkerNumber() const { return mMarkerNumber; }
    void SetMarkerNumber(int number) { mMarkerNumber = number; }
    [[nodiscard]] bool GetLegacyFlag() const { return mLegacyFlag; }
    void SetLegacyFlag(bool flag) { mLegacyFlag = flag; }

    // ---- Edits by a writer: each is one undo step of the text that has the note, and is announced.
    // They answer false when there is nothing to change, or the text's command delegate refuses.

    bool ChangeBody(const PWStyledText& body, const PWWriter& writer, PWSPText& text);
    bool ChangeTitle(const std::string& title, const PWWriter& writer, PWSPText& text);
    bool ChangeColor(const PWColor& color, const PWWriter& writer, PWSPText& text);
    bool ChangeType(const std::string& type, const PWWriter& writer, PWSPText& text);
    void PostDataUpdated(const PWSPText& text) const;

    /// The stream has no room for the identifiers, the dates or the writer.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    template <typename Value, typename Edit>
    bool Change(PWSPText& text, std::string_view operation, UndoKind kind, const Value& value, const PWWriter& writer,
                Edit edit);
    void Touch() { mModified = GetCurrentDateTime(); }

    int mId;
    PWUUID mRefId = PWUUIDTools::CreateUUID();
    PWUUID mParentId;
    int mNumber = kNoNumber;
    std::string mPageLabel;
    std::string mSceneLabel;
    std::shared_ptr<PWStyledText> mBody;
    PWDateTime mCreated = kNotADateTime;
    PWDateTime mModified = kNotADateTime;
    PWColor mColor;
    std::string mType;
    std::string mTitle;
    int mMarkerNumber = 0;
    bool mLegacyFlag = false;
    PWWriter mWriter;
};
