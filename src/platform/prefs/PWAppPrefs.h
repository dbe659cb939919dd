#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/streams/PWStreamObject.h"

#include <cstdint>
#include <string>

/// The preferences of the application as a whole. Reading one costs nothing; setting one stores it at once.
class PWAppPrefs : public PWStreamObject, public PWAbstractSingleton<PWAppPrefs> {
public:
    static constexpr int kMaxRecentItems = 15;

    /// Loads what is stored.
    PWAppPrefs();
    [[nodiscard]] static PWAppPrefs& GetAppPrefs();

    [[nodiscard]] bool GetAutocorrect() const { return mAutocorrect; }
    void SetAutocorrect(bool on) { Set(mAutocorrect, on); }
    [[nodiscard]] bool GetCapitalizeSentences() const { return mCapitalizeSentences; }
    void SetCapitalizeSentences(bool on) { Set(mCapitalizeSentences, on); }
    [[nodiscard]] bool GetNavigationKeysMimicWord() const { return mNavigationKeysMimicWord; }
    void SetNavigationKeysMimicWord(bool on) { Set(mNavigationKeysMimicWord, on); }

    /// Whether alternate lines are shown in the text.
    [[nodiscard]] bool GetAltsShown() const { return mAltsShown; }
    void SetAltsShown(bool shown) { Set(mAltsShown, shown); }
    /// Whether the theme follows the desktop's.
    [[nodiscard]] bool GetUseSystemMode() const { return mUseSystemMode; }
    void SetUseSystemMode(bool on) { Set(mUseSystemMode, on); }
    /// The ribbon, or else the classic menus.
    [[nodiscard]] bool GetRibbonShown() const { return mRibbonShown; }
    void SetRibbonShown(bool shown) { Set(mRibbonShown, shown); }
    /// Whether script windows show the Story Map above their panels.
    [[nodiscard]] bool GetShowOutlineEditor() const { return mShowOutlineEditor; }
    void SetShowOutlineEditor(bool shown) { Set(mShowOutlineEditor, shown); }

    /// Whether the documents that were open at the end are opened at the next start.
    [[nodiscard]] bool GetRememberWorkspace() const { return mRememberWorkspace; }
    void SetRememberWorkspace(bool on) { Set(mRememberWorkspace, on); }
    [[nodiscard]] int GetRecentItemCount() const;
    void SetRecentItemCount(int count) { Set(mRecentItemCount, count); }

    /// Where the file dialogs start; empty while the user has chosen none.
    [[nodiscard]] static std::string GetDocumentsFolder();
    static void SetDocumentsFolder(const std::string& path);

    /// The table read's voices: "standard", the default, or "premium". Read afresh each time.
    [[nodiscard]] static std::string GetTableReadVoicesLevel();
    static void SetTableReadVoicesLevel(const std::string& level);
    /// The host, and maybe the port, of the premium voices' gateway; empty, the default, while none is set.
    [[nodiscard]] static std::string GetTableReadVoicesGateway();
    static void SetTableReadVoicesGateway(const std::string& host);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    template <typename T>
    void Set(T& field, T value) {
        if (field != value) {
            field = value;
            Store();
        }
    }
    void Store() const;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor visit);

    bool mAutocorrect = true;
    bool mCapitalizeSentences = true;
    bool mNavigationKeysMimicWord = true;
    bool mAltsShown = true;
    bool mUseSystemMode = true;
    bool mRibbonShown = true;
    bool mRememberWorkspace = false;
    std::int32_t mRecentItemCount = kMaxRecentItems;
    bool mShowOutlineEditor = true;
};
