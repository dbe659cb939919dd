#pragma once

#include "script/cast/PWCharacter.h"
#include "script/typewise/PWListAdapter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

enum class TypewiseKind {
    Characters = 1,
    Extensions = 2,
    SceneIntros = 3,
    Locations = 4,
    TimesOfDay = 5,
    Transitions = 6,
    All = 7,
};

inline constexpr std::array kTypewiseKinds{TypewiseKind::Characters,  TypewiseKind::Extensions,
                                           TypewiseKind::SceneIntros, TypewiseKind::Locations,
                                           TypewiseKind::TimesOfDay,  TypewiseKind::Transitions};

using PWNameListAdapter = PWBaseListAdapter<PWNameObject>;

/// What Typewise offers in one script, and what stands between the parts of its scene headings.
struct PWTypewiseLists {
    /// The trade's usual entries, which a new screenplay starts with.
    [[nodiscard]] static PWTypewiseLists MakeScreenplayDefaults();

    /// Both take `All` for the characters.
    [[nodiscard]] std::unique_ptr<PWNameListAdapter> GetAdapter(TypewiseKind kind);
    [[nodiscard]] std::vector<std::string> GetNames(TypewiseKind kind) const;
    /// Without regard to case; null when there is none.
    [[nodiscard]] PWCharacter* FindCharacter(std::string_view name);

    std::vector<PWCharacter> characters;
    std::vector<PWNameObject> extensions;
    std::vector<PWNameObject> sceneIntros;
    std::vector<PWNameObject> locations;
    std::vector<PWNameObject> timesOfDay;
    std::vector<PWNameObject> transitions;
    std::string sceneIntroSeparator = ". ";
    std::string timeOfDaySeparator = " - ";
};

/// Appends the name unless it is empty or, in whatever case, there already. True when it did.
bool AddTypewiseNameIfAbsent(const std::string& name, PWNameListAdapter& list);
