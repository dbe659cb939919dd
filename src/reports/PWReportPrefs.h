#pragma once

#include "core/streams/PWStreamObject.h"
#include "reports/PWReportElement.h"

#include <string>
#include <vector>

/// The nine line formats of the reports. Only their font is the user's choice, and only it is stored.
class PWReportElementPrefs : public PWStreamObject {
public:
    static constexpr char kDefaultFontName[] = "Courier Penwick";

    PWReportElementPrefs();

    /// A copy of the first element with the id; the no-element default when there is none.
    [[nodiscard]] PWReportElement GetElement(int id) const;
    [[nodiscard]] const std::vector<PWReportElement>& GetElements() const { return mElements; }
    [[nodiscard]] std::string GetFontName() const { return mFontName; }
    /// Gives every element the font.
    void SetFontName(const std::string& name);

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::vector<PWReportElement> mElements;
    std::string mFontName = kDefaultFontName;
};

/// What every report's preferences hold: the line formats. Each report's own class derives from a stream object
/// first and from this second, reads its stored record when it is made, and writes it back when it goes.
class PWReportPrefs {
public:
    virtual ~PWReportPrefs() = default;

    [[nodiscard]] PWReportElementPrefs& GetElementPrefs() { return mElements; }
    [[nodiscard]] const PWReportElementPrefs& GetElementPrefs() const { return mElements; }
    [[nodiscard]] std::string GetFontName() const { return mElements.GetFontName(); }
    void SetFontName(const std::string& name) { mElements.SetFontName(name); }

protected:
    PWReportPrefs() = default;
    PWReportPrefs(const PWReportPrefs&) = default;
    PWReportPrefs& operator=(const PWReportPrefs&) = default;

    PWReportElementPrefs mElements;
};

namespace pw::reports {
/// Reads the stored record over the object; an absent or damaged one leaves the defaults whole.
template <class Prefs>
void LoadStoredPrefs(Prefs& prefs);
/// Writes the record back. A failure to write loses only the choices, so it is logged, not thrown.
void SaveStoredPrefs(const PWStreamObject& prefs, std::string_view name);
[[nodiscard]] bool LoadStoredRecord(PWStreamObject& prefs, std::string_view name);

template <class Prefs>
void LoadStoredPrefs(Prefs& prefs) {
    if (!LoadStoredRecord(prefs, Prefs::kValueName))
        prefs.SetDefaults();
}
} // namespace pw::reports
