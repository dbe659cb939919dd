#pragma once

#include "reports/PWReportPrefs.h"
#include "script/elements/PWElement.h"

#include <string>
#include <vector>

// The choices of each report, kept among the settings under a four-character name. Each object reads its record
// when it is made and writes it back when it goes, so one object serves one dialog and the report it starts.
// Fields are stored in the order they are declared in each class's Read and Write.

class PWCastReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "CarT";
    PWCastReportPrefs();
    ~PWCastReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] const std::string& GetSortText() const { return mSortText; }
    void SetSortText(const std::string& text) { mSortText = text; }
    [[nodiscard]] bool GetSpeakingScenes() const { return mSpeakingScenes; }
    void SetSpeakingScenes(bool on) { mSpeakingScenes = on; }
    [[nodiscard]] bool GetNonSpeakingScenes() const { return mNonSpeakingScenes; }
    void SetNonSpeakingScenes(bool on) { mNonSpeakingScenes = on; }
    [[nodiscard]] bool GetTotalAppearances() const { return mTotalAppearances; }
    void SetTotalAppearances(bool on) { mTotalAppearances = on; }
    [[nodiscard]] bool GetTotalDialogues() const { return mTotalDialogues; }
    void SetTotalDialogues(bool on) { mTotalDialogues = on; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mSortText;
    bool mSpeakingScenes = true;
    bool mNonSpeakingScenes = true;
    bool mTotalAppearances = true;
    bool mTotalDialogues = true;
};

class PWCharacterReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "ChrT";
    PWCharacterReportPrefs();
    ~PWCharacterReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] const std::string& GetCharacterName() const { return mCharacterName; }
    void SetCharacterName(const std::string& name) { mCharacterName = name; }
    [[nodiscard]] bool GetSceneHeadings() const { return mSceneHeadings; }
    void SetSceneHeadings(bool on) { mSceneHeadings = on; }
    [[nodiscard]] bool GetDialogue() const { return mDialogue; }
    void SetDialogue(bool on) { mDialogue = on; }
    [[nodiscard]] bool GetArcBeats() const { return mArcBeats; }
    void SetArcBeats(bool on) { mArcBeats = on; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mCharacterName;
    bool mSceneHeadings = true;
    bool mDialogue = true;
    bool mArcBeats = true;
};

class PWLocationReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "LorT";
    PWLocationReportPrefs();
    ~PWLocationReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] const std::string& GetSortText() const { return mSortText; }
    void SetSortText(const std::string& text) { mSortText = text; }

    /// A record that ends before its arrangement reads as script order.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mSortText;
};

class PWSceneReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "ScrT";
    PWSceneReportPrefs();
    ~PWSceneReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] const std::string& GetSortText() const { return mSortText; }
    void SetSortText(const std::string& text) { mSortText = text; }
    [[nodiscard]] bool GetIncludeTags() const { return mIncludeTags; }
    void SetIncludeTags(bool on) { mIncludeTags = on; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mSortText;
    bool mIncludeTags = false;
};

class PWScriptNoteReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "SnrT";
    static constexpr char kScriptOrder[] = "Script Order";
    PWScriptNoteReportPrefs();
    ~PWScriptNoteReportPrefs() override;
    void SetDefaults();

    /// "None" stands for the notes without a type.
    [[nodiscard]] const std::vector<std::string>& GetHiddenNoteTypes() const { return mHiddenTypes; }
    void SetHiddenNoteTypes(std::vector<std::string> types) { mHiddenTypes = std::move(types); }
    [[nodiscard]] const std::vector<std::string>& GetHiddenDisplayOptions() const { return mHiddenOptions; }
    void SetHiddenDisplayOptions(std::vector<std::string> options) { mHiddenOptions = std::move(options); }
    [[nodiscard]] const std::string& GetSortText() const { return mSortText; }
    void SetSortText(const std::string& text) { mSortText = text; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::vector<std::string> mHiddenTypes;
    std::vector<std::string> mHiddenOptions;
    std::string mSortText;
};

class PWScriptReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "SprT";
    enum OutputKind { ScriptDocument = 0, TextDocument = 1 };
    PWScriptReportPrefs();
    ~PWScriptReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] int GetOutputKind() const { return mOutputKind; }
    void SetOutputKind(int kind) { mOutputKind = kind; }
    /// The elements whose paragraphs the report leaves out, matched by name.
    [[nodiscard]] const std::vector<PWElement>& GetExcludedElements() const { return mExcluded; }
    void SetExcludedElements(std::vector<PWElement> elements) { mExcluded = std::move(elements); }
    [[nodiscard]] bool IsExcluded(std::string_view elementName) const;
    [[nodiscard]] bool GetAlternateDialogue() const { return mAlternateDialogue; }
    void SetAlternateDialogue(bool on) { mAlternateDialogue = on; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    int mOutputKind = ScriptDocument;
    std::vector<PWElement> mExcluded;
    bool mAlternateDialogue = true;
};

class PWStatisticsReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "StrT";
    PWStatisticsReportPrefs();
    ~PWStatisticsReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] bool GetCharacterStatistics() const { return mCharacters; }
    void SetCharacterStatistics(bool on) { mCharacters = on; }
    [[nodiscard]] bool GetSceneStatistics() const { return mScenes; }
    void SetSceneStatistics(bool on) { mScenes = on; }
    [[nodiscard]] bool GetProfanityStatistics() const { return mProfanity; }
    void SetProfanityStatistics(bool on) { mProfanity = on; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    bool mCharacters = true;
    bool mScenes = true;
    bool mProfanity = false;
};

class PWTagsReportPrefs : public PWStreamObject, public PWReportPrefs {
public:
    static constexpr char kValueName[] = "TarT";
    enum Kind { ByScene = 1, ByTag = 2 };
    PWTagsReportPrefs();
    ~PWTagsReportPrefs() override;
    void SetDefaults();

    [[nodiscard]] int GetReportKind() const { return mKind; }
    void SetReportKind(int kind) { mKind = kind; }
    [[nodiscard]] bool GetSceneHeadings() const { return mSceneHeadings; }
    void SetSceneHeadings(int on) { mSceneHeadings = on != 0; }

    /// The record has no line formats; one of the kind alone reads without scene headings.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    int mKind = ByScene;
    bool mSceneHeadings = false;
};
