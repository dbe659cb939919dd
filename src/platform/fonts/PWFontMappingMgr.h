#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/PWNoncopyable.h"
#include "core/streams/PWStreamObject.h"

#include <string>
#include <string_view>
#include <vector>

/// A font name found in documents, and the font to use in its place.
struct PWFontMapObject : PWStreamObject {
    std::string from;
    std::string to;

    PWFontMapObject() = default;
    PWFontMapObject(std::string fromName, std::string toName) : from(std::move(fromName)), to(std::move(toName)) {}

    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;
};

/// Finds an installed font for every name that a document may use. The list of substitutes is a preference.
class PWFontMappingMgr : public PWStreamObject, public PWAbstractSingleton<PWFontMappingMgr>, pw::noncopyable {
public:
    PWFontMappingMgr() { Clear(true); }

    /// The family itself ("Arial" for "Arial-Bold"), else its substitute, else the screenplay face.
    /// A substitute that turns out not to be installed is dropped from the list.
    [[nodiscard]] virtual std::string GetMappedFontName(std::string_view name);
    /// Removes every mapping; with reset, puts the built-in ones back.
    void Clear(bool reset);

    void LoadFromPrefs();
    void SaveToPrefs() const;
    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    std::vector<PWFontMapObject> mMappings;
};
