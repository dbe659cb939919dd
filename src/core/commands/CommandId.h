#pragma once

#include <optional>

/// Identifies a command in menus, on the ribbon and among the shortcuts. Links and peers see these values.
enum class CommandId : int {
    None = 0,
    NotHandled = -99,

    // Files
    New = 57600,
    NewFromTemplate = 32801,
    Open = 57601,
    RecentFiles = 57616,
    Close = 57602,
    Save = 57603,
    SaveAs = 57604,
    SaveCopyAs = 57611,
    SaveAsTemplate = 34102,
    SaveAsPDF = 33997,
    Revert = 57650,
    Backup = 33668,
    Export = 32819,
    PageSetup = 57605,
    Print = 57607,
    PrintPreview = 57609,
    RegisterScript = 32843,
    GetNotes = 35203,
    Depot = 35230,
    Quit = 57665,

    // Editing
    Undo = 57643,
    Redo = 57644,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    Clear = 57632,
    SelectAll = 50016,
    SelectScene = 32773,
    Find = 32820,
    FindNext = 32821,
    FindSelection = 32825,
    GoTo = 50050,

    // Characters
    Font = 50022,
    FontList = 50020,
    FontSizeList = 50021,
    PlainText = 50032,
    Bold = 32909,
    Italic = 32910,
    Underline = 32911,
    DoubleUnderline = 50037,
    WordUnderline = 50038,
    DottedUnderline = 50039,
    Strikeout = 32922,
    Superscript = 50041,
    Subscript = 50042,
    AllCaps = 50043,
    AllLowerCase = 50044,
    SmallCaps = 50045,
    ToggleCase = 32993,
    TextColor = 50070,
    Highlighter = 50058,

    // Paragraphs
    AlignLeft = 32797,
    AlignCenter = 32798,
    AlignRight = 32799,
    AlignJustified = 32802,
    SpacingSingle = 32805,
    SpacingOneAndAHalf = 33676,
    SpacingDouble = 32806,
    LeadingVeryTight = 33925,
    LeadingTight = 33926,
    LeadingRegular = 33927,
    LeadingLoose = 33928,
    SpaceBefore0 = 50023,
    SpaceBefore1 = 50024,
    SpaceBefore2 = 50025,
    SpaceBefore3 = 50026,
    SpaceBeforeOther = 50027,
    PageBreak = 50051,

    // Elements
    ElementList = 101,
    SceneHeading = 32995,
    Action = 32996,
    Character = 32997,
    Parenthetical = 32998,
    Dialogue = 32999,
    Transition = 33000,
    ExtensionOS = 33794,
    ExtensionLowerOS = 33795,
    ExtensionVO = 33796,
    ExtensionLowerVO = 33797,
    ExtensionContd = 33798,
    ElementSettings = 32866,
    RevertParagraph = 32883,
    Reformat = 32831,
    DualDialogue = 33051,

    // Inserting
    InsertImage = 33052,
    NonSpeakingCharacter = 34002,
    AddAlt = 34041,
    RemoveAlt = 34042,
    EmojiPicker = 35186,
    NewScriptNote = 32876,
    NewBookmark = 32932,
    EditBookmarks = 32931,
    NextBookmark = 32933,
    PreviousBookmark = 32934,
    BookmarkList = 32940,

    // The document
    PageLayout = 50013,
    HeaderAndFooter = 50015,
    HeaderLabel = 32815,
    NextHeaderLabel = 32816,
    MoresAndContinueds = 32804,
    TitlePage = 32811,
    Watermark = 34029,
    TargetScriptLength = 34051,
    Typewise = 32869,
    Macros = 32873,
    CastListOptions = 34000,
    RenameCharacter = 34030,
    HighlightCharacters = 34028,

    // Production
    SceneNumbers = 32863,
    EditSceneNumber = 42816,
    RemoveSceneNumbers = 32864,
    OmitScene = 33710,
    LockPages = 33689,
    UnlockAPages = 33690,
    UnlockAllPages = 33691,
    RelockPages = 33692,
    AdjustLockedPage = 33693,
    EditLockedPageNumber = 33688,
    LockNewPage = 33694,
    UnlockPage = 33695,
    RevisionMode = 32860,
    Revisions = 32862,
    MarkRevised = 32859,
    ClearRevised = 32858,
    NextRevision = 32884,
    PreviousRevision = 32885,
    TagsMode = 34101,
    TagAllCharacters = 34143,

    // Tracked changes
    TrackChanges = 34147,
    AcceptChange = 35166,
    RejectChange = 35167,
    AcceptAllChanges = 34151,
    RejectAllChanges = 34152,
    NextChange = 35182,
    PreviousChange = 35183,

    // Scenes, in the scene panes
    NewScene = 42859,
    SendSummaryToScript = 33995,
    ShowSceneViewAction = 33921,
    ShowSceneViewSummary = 33922,
    ShowSceneViewTitle = 33923,

    // Views
    ShowHideNavigator = 33908,
    ShowSceneNavigator = 33909,
    ShowNoteNavigator = 33910,
    ShowCharacterNavigator = 33911,
    ShowTagsNavigator = 33913,
    ShowCustomNavigator = 35184,
    PageView = 33789,
    SpeedView = 33788,
    NormalView = 33793,
    SceneView = 33920,
    IndexCardsSummary = 325,
    IndexCardsScript = 33792,
    BeatBoardView = 34048,
    // The Beat Board
    NewBeat = 34043,
    AlignToGrid = 34109,
    AlignSelected = 34108,
    MakeColumn = 34139,
    MakeColumnAtPointer = 34141,
    MakeRow = 34140,
    MakeRowAtPointer = 34142,
    Cascade = 34110,
    CascadeAtPointer = 34120,
    GridSnapping = 34111,
    Connect = 34159,
    ConnectWithArrow = 34160,
    ConnectWithReverseArrow = 34161,
    ConnectWithDoubleArrow = 34162,
    Disconnect = 34158,
    ConnectionColor = 34163,
    ConnectionColorMenu = 34164,
    SendToScript = 33995,
    ExportBeatBoard = 34107,
    SplitVertically = 32845,
    SplitHorizontally = 32846,
    Unsplit = 32847,
    SwapPanels = 32848,
    Zoom75 = 33670,
    Zoom90 = 33671,
    Zoom100 = 33672,
    Zoom125 = 33673,
    Zoom150 = 33674,
    Zoom175 = 33675,
    Zoom200 = 33677,
    Zoom250 = 33678,
    Zoom300 = 33679,
    Ruler = 50014,
    ShowInvisibles = 32774,
    ShowAlts = 50069,
    ShowScriptNotes = 32877,
    ShowOutline = 34150,
    ShowHideStoryMap = 33912,
    ShowImages = 34157,
    StructureLines = 35185,
    TypewriterMode = 32912,
    TypewriterFrame = 32913,
    TypewriterLine = 32914,
    TypewriterNone = 32915,
    FocusMode = 34130,
    DayMode = 34132,
    NightMode = 34133,
    MidnightMode = 34134,
    Appearance = 34135,
    ClassicMenus = 34136,
    MinimizeRibbon = 34137,
    NextDocument = 57680,
    PreviousDocument = 57681,

    // Tools
    ScriptCompare = 33758,
    Spelling = 42837,
    Thesaurus = 42838,
    FormatAssistant = 33759,
    NamesDatabase = 32844,
    CombineFiles = 34145,
    SceneReport = 32818,
    LocationReport = 33711,
    CharacterReport = 32833,
    CastReport = 33712,
    ScriptReport = 42826,
    ScriptNoteReport = 42819,
    StatisticsReport = 33713,
    TagsReport = 33714,
    WritingStats = 35181,
    Collaborate = 355,
    SprintTimer = 35178,
    ShareUsageStatistics = 35179,
    Options = 50008,
    Welcome = 35172,
    About = 57664,

    // The table read
    SpeechControl = 32789,
    StartReading = 32790,
    PauseReading = 32791,
    PreviousParagraph = 32793,
    ReadAlong = 32800,
    StopReading = 33681,
    NextParagraph = 33684,
    AssignVoices = 32835,
    ExportTableRead = 35215,
    TableReadVoices = 35216,

    // Spelling, from the context menu of a word
    IgnoreWord = 33057,
    LearnWord = 33058,
    IgnoreAllWords = 33059,
    DeleteRepeatedWord = 33060,
    CapitalizeWord = 33708,
    SpelledCorrectly = 61558,

    // Help, on the maker's web pages
    UserGuide = 57667,
    Learn = 50040,
    GetSupport = 50053,
    SubmitFeedback = 33703,
    WhatsNew = 33045,
    HomePage = 50052,
    TutorialScreenplay = 35207,
    TutorialSeries = 35208,
    TutorialStage = 35209,
    TutorialManuscript = 35210,
    TutorialGraphicNovel = 35211,
    TutorialPodcast = 35212,
    SampleOutline = 34011,
    SampleScript = 34012,
    SampleShootingScript = 34013,
    CheckForUpdates = 50056,

    // The panes of the status bar
    CurrentScene = 61548,
    CurrentPage = 61549,
    CurrentElement = 61550,
};

/// The ids of the entries of a list: consecutive, and clear of every other command's however long the list is.
struct CommandRange {
    int first = 0;
    int count = 0;

    [[nodiscard]] constexpr CommandId At(int index) const { return static_cast<CommandId>(first + index); }
    [[nodiscard]] constexpr std::optional<int> IndexOf(CommandId id) const {
        const int index = static_cast<int>(id) - first;
        return index >= 0 && index < count ? std::optional(index) : std::nullopt;
    }
};

/// "Show 1 card across" to "Show 9 cards across".
inline constexpr CommandRange kCardsAcrossCommands{33012, 9};

inline constexpr int kMaxListCommands = 1'000'000;
inline constexpr CommandRange kElementCommands{1 * kMaxListCommands, kMaxListCommands};
inline constexpr CommandRange kBookmarkCommands{2 * kMaxListCommands, kMaxListCommands};
inline constexpr CommandRange kRecentFileCommands{3 * kMaxListCommands, kMaxListCommands};
inline constexpr CommandRange kFontCommands{4 * kMaxListCommands, kMaxListCommands};
inline constexpr CommandRange kFontSizeCommands{5 * kMaxListCommands, kMaxListCommands};
inline constexpr CommandRange kThemeCommands{6 * kMaxListCommands, kMaxListCommands};
/// The entries of CommandId::TableReadVoices: 0 the standard voices, 1 the premium ones.
inline constexpr CommandRange kTableReadVoicesCommands{7 * kMaxListCommands, kMaxListCommands};
/// A misspelt word's suggestions, and a word's synonyms, in a context menu.
inline constexpr CommandRange kSpellingSuggestionCommands{40402, 10};
inline constexpr CommandRange kThesaurusSuggestionCommands{50059, 10};
/// The default colours in menu order, then "Custom...".
inline constexpr CommandRange kColorCommands{42862, 14};
