#pragma once

#include <cstdint>

/// What an element is, which follows from its name. The values up to `OutlineBody` also serve as classes: what an
/// element paginates as. Files and peers see the values.
enum class ElementType : std::uint8_t {
    Invalid = 0,
    General = 1,
    SceneHeading = 2,
    Action = 3,
    Character = 4,
    Parenthetical = 5,
    Dialogue = 6,
    Transition = 7,
    Outline = 8,
    OutlineBody = 9,
    UserDefined = 11,
    Act = 12,
    Shot = 14,
    CastList = 15,
    NewAct = 16,
    Sequence = 17,
    EndOfAct = 18,
};

// The names that scripts store. They are never translated, and letter case counts.
inline constexpr char kGeneralElementName[] = "General";
inline constexpr char kSceneHeadingElementName[] = "Scene Heading";
inline constexpr char kActionElementName[] = "Action";
inline constexpr char kCharacterElementName[] = "Character";
inline constexpr char kParentheticalElementName[] = "Parenthetical";
inline constexpr char kDialogueElementName[] = "Dialogue";
inline constexpr char kTransitionElementName[] = "Transition";
inline constexpr char kShotElementName[] = "Shot";
inline constexpr char kActElementName[] = "Act";
inline constexpr char kSceneElementName[] = "Scene";
inline constexpr char kCastListElementName[] = "Cast List";
inline constexpr char kNewActElementName[] = "New Act";
inline constexpr char kSequenceElementName[] = "Sequence";
inline constexpr char kEndOfActElementName[] = "End of Act";
inline constexpr char kOutlineElementName[] = "Outline";
inline constexpr char kOutline1ElementName[] = "Outline 1";
inline constexpr char kOutline2ElementName[] = "Outline 2";
inline constexpr char kOutline3ElementName[] = "Outline 3";
inline constexpr char kOutlineBodyElementName[] = "Outline Body";
inline constexpr char kNoteElementName[] = "Note";
inline constexpr char kSummaryElementName[] = "Summary";
inline constexpr char kInvalidElementName[] = "Invalid";

/// The steps of the outline, from the text that hangs under a heading up to the highest heading.
struct OutlineLevel {
    enum : int { Body = 0, Script = 1, Scene = 2, LowestHeading = 3, HighestHeading = 11 };
};
