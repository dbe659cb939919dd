#pragma once

/// What an undo step is for. The kind picks the record's class, its name in the menus and whether it merges.
/// The list is open: higher layers name their own kinds, from 1000 up (`inline constexpr UndoKind kOmitScene{1023}`).
enum class UndoKind : int {
    Plain = -1, ///< A named record that does whatever its action says.
    Any = 0,    ///< Never a record's kind: a group that joins the newest step of a text.
    Typing = 1,
    Backspace = 2,
    ForwardDelete = 3,
    Paste = 4,
    Font = 5,
    FontSize = 6,
    TextStyle = 7,
    Alignment = 8,
    LineSpacing = 9,
    Leading = 10,
    Navigation = 11,
    Clear = 12,
    Cut = 13,
    DragAndDrop = 14,
    Move = 15,
    Color = 16,
    TextChange = 17, ///< Text changed on behalf of another feature.
    ParagraphFormat = 18,
    Replace = 19,
    PageBreak = 20,
    ToggleCase = 22,
    SpaceBefore = 23,
    Edit24 = 24, ///< No command records these three, but they have names in the menus.
    Edit25 = 25,
    Edit26 = 26,
    ActiveRevision = 27,
    TrackedBackspace = 28,
    TrackedForwardDelete = 29,
    AutoCorrect = 30,
    TrackChangesOff = 1100,
    TrackChangesOn = 1101,
};

/// A change that is announced to the open undo record just before it is made; each names the datum that it carries.
/// The list is open, like that of the undo kinds.
enum class PrepareKind : int {
    Key = 0,             ///< `PWKey`: about to be typed at the selection.
    TypedText = 1,       ///< `std::u16string`: about to be typed at the selection.
    Paste = 2,           ///< `textengine::TextRecord*`: about to be pasted at the selection.
    FormatChange = 3,    ///< None: the formats of the announced range, or else of the selection, will change.
    Removal = 4,         ///< None: the announced range will be removed.
    RemovalStart = 5,    ///< `int`
    RemovalEnd = 6,      ///< `int`
    Insertion = 7,       ///< None: the announced number of units will be inserted.
    InsertionOffset = 8, ///< `int`
    InsertionLength = 9, ///< `int`
    EmbedInsertion = 10, ///< `int`: the offset at which an object will be inserted.
    FormatStart = 12,    ///< `int`
    FormatEnd = 13,      ///< `int`
    Record = 14,         ///< `std::shared_ptr<PWUndoObject>`: undone in its turn with the text's own changes.
    RunTag = 1099,       ///< The old tag and the range of a run that will be retagged.
    TextDelegate = 1108, ///< `std::weak_ptr<PWStyledTextDelegate>`
};

/// Script-level changes are announced under the number of their undo kind.
[[nodiscard]] constexpr PrepareKind ToPrepareKind(UndoKind kind) {
    return static_cast<PrepareKind>(kind);
}
