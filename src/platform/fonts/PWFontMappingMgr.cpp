#include "platform/fonts/PWFontMappingMgr.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWFontTable.h"
#include "core/streams/PWStreamObjectVector.h"
#include "platform/prefs/PWPrefsDataStore.h"

#include <algorithm>

using namespace fontnames;

namespace {

constexpr std::string_view kPreferenceName = "FmaP";
constexpr char kPlainCourier[] = "Courier";

std::string_view WithoutStyleSuffix(std::string_view name) {
    static constexpr std::string_view kStyles[] = {"Bold", "Italic",     "Heavy",    "Light",     "Regular", "Medium",
                                                   "Thin", "ExtraLight", "SemiBold", "ExtraBold", "Oblique"};
    const std::size_t hyphen = name.rfind('-');
    const auto followsHyphen = [&](std::string_view style) { return name.find(style) == hyphen + 1; };
    return std::ranges::any_of(kStyles, followsHyphen) ? name.substr(0, hyphen) : name;
}

} // namespace

void PWFontMapObject::Read(PWIStream& in) {
    in >> from >> to;
}

void PWFontMapObject::Write(PWOStream& out) const {
    out << from << to;
}

std::string PWFontMappingMgr::GetMappedFontName(std::string_view name) {
    const PWFontTable& fonts = PWFontTable::GetInstance();
    if (name == kPlainCourier)
        name = fonts.HasFont(kCourier) ? kCourier : kCourierNew;
    name = WithoutStyleSuffix(name);
    // An empty name would match the first family that has no alternate name.
    if (const PWFontTable::Entry* font = fonts.GetEntry(fonts.FindFont(name)); font && !name.empty())
        return font->name;

    if (const auto mapping = std::ranges::find(mMappings, name, &PWFontMapObject::from); mapping != mMappings.end()) {
        if (fonts.HasFont(mapping->to))
            return mapping->to;
        mMappings.erase(mapping);
    }
    return kCourier;
}

void PWFontMappingMgr::Clear(bool reset) {
    mMappings.clear();
    if (reset) {
        mMappings = {{kPlainCourier, kCourier},
                     {"Times", kTimes},
                     {"Geneva", kTimes},
                     {"Penwick Heavy", kCourier},
                     {"VTScreenplayCourier", kCourier}};
    }
}

void PWFontMappingMgr::LoadFromPrefs() {
    PWPrefsDataStore::GetInstance()->Load(*this, kPreferenceName);
}

void PWFontMappingMgr::SaveToPrefs() const {
    PWPrefsDataStore::GetInstance()->Save(*this, kPreferenceName);
}

void PWFontMappingMgr::Read(PWIStream& in) {
    // Damaged data must leave the list as it was.
    std::vector<PWFontMapObject> mappings;
    PWStreamObjectVector list(&mappings);
    in.ReadObject(list);
    mMappings = std::move(mappings);
}

void PWFontMappingMgr::Write(PWOStream& out) const {
    // The list is an object of its own inside the manager's, with a length of its own.
    out.WriteObject(PWStreamObjectVector(&mMappings));
}
