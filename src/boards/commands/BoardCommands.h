#pragma once

#include "core/color/PWColor.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWCommandImp.h"
#include "core/values/PWUUID.h"
#include "panes/modes/PWDisplayModeMgr.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

class PWDisplayBoard;
class PWListItem;
class PWScript;
class PWStyledText;

/// What the board commands share: the board that they were made for, which must outlive them.
class PWBoardCommand : public PWCommandImp {
public:
    explicit PWBoardCommand(PWDisplayBoard& board, CommandId id = CommandId::None) : mBoard(board), mId(id) {}

protected:
    /// Only the Beat Board takes most of these commands.
    [[nodiscard]] bool IsBeatBoard() const;
    [[nodiscard]] PWDisplayBoard& GetBoard() const { return mBoard; }
    [[nodiscard]] CommandId GetId() const { return mId; }
    /// Enabled on the Beat Board when more than `fewest - 1` items are selected.
    bool UpdateForSelection(PWCommandUIObject& ui, int fewest);

private:
    PWDisplayBoard& mBoard;
    CommandId mId;
};

/// The steps of a board's zoom, and a command that takes one.
class PWDisplayBoardZoomCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;

    bool Update(PWCommandUIObject& ui) override;
    bool Execute() override;

    /// 100 for an id that is not a step.
    [[nodiscard]] static double GetZoomPercent(CommandId id);
    /// "100%" for an id that is not a step.
    [[nodiscard]] static std::string GetZoomLabel(CommandId id);
    [[nodiscard]] static bool IsZoomCommand(CommandId id);
    /// The percent itself when there is no step beyond it.
    [[nodiscard]] static double GetNextZoomStep(double percent);
    [[nodiscard]] static double GetPreviousZoomStep(double percent);
    /// {largest, smallest}.
    [[nodiscard]] static const std::pair<double, double>& GetZoomRange();
};

class PWAlignAsColumnCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui, 2); }
    bool Execute() override;
};

class PWAlignAsRowCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui, 2); }
    bool Execute() override;
};

/// From the middle of what the views show, or from where the pointer last went down.
class PWCascadeItemsCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui, 2); }
    bool Execute() override;
};

/// Made for its menu entry's state alone.
class PWAlignSelectedItemsToGridCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui, 1); }
};

class PWAlignToGridCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui, 1); }
    bool Execute() override;
};

class PWSnapToGridCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override;
    bool Execute() override;
};

class PWSelectAllBeatsCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override;
    bool Execute() override;
};

/// A new beat five units below the first selected one, or near the corner.
class PWInsertBeatCommand : public PWBoardCommand {
public:
    using PWBoardCommand::PWBoardCommand;
    bool Update(PWCommandUIObject& ui) override;
    bool Execute() override;
    /// Nil until a beat has been made.
    [[nodiscard]] const PWUUID& GetNewItemId() const { return mNewItemId; }

private:
    PWUUID mNewItemId;
};

/// A new beat holding a picture that the user chooses; none when the choice is cancelled.
class PWInsertImageBeatCommand : public PWInsertBeatCommand {
public:
    using PWInsertBeatCommand::PWInsertBeatCommand;
    bool Execute() override;
};

/// Connects the first of the items to each of the others, with the caps that the id names, or disconnects them.
class PWInsertConnectorCommand : public PWBoardCommand {
public:
    PWInsertConnectorCommand(PWDisplayBoard& board, CommandId id, std::shared_ptr<PWListItem> clickedItem = nullptr);

    /// Items to act on in place of the selection.
    void AddItem(const PWUUID& id) { mItems.push_back(id); }
    bool Update(PWCommandUIObject& ui) override;
    bool Execute() override;

private:
    void Connect();
    void Disconnect();

    std::shared_ptr<PWListItem> mClickedItem;
    std::deque<PWUUID> mItems;
};

/// Made for the connection colour entries' state alone.
class PWConnectorColorCommand : public PWBoardCommand {
public:
    PWConnectorColorCommand(PWDisplayBoard& board, const PWColor& color) : PWBoardCommand(board), mColor(color) {}
    bool Update(PWCommandUIObject& ui) override;

private:
    PWColor mColor;
};

/// Asks for the length that the script is planned to have, in pages, and keeps it when it changed. The Story Map's
/// timeline is drawn to it.
class PWTargetScriptLengthCommand : public PWCommandImp {
public:
    explicit PWTargetScriptLengthCommand(PWScript& script) : mScript(script) {}
    bool Execute() override;

private:
    PWScript& mScript;
};

/// Shows or hides the Story Map above the panels of the script windows. The choice is the application's, kept as a
/// preference, so that every window and the next start follow it.
class PWShowHideStoryMapCommand : public PWCommandImp, public PWDisplayModeControlled {
public:
    /// Enabled while a script's pane is active.
    bool Update(PWCommandUIObject& ui) override;
    /// False when no script is active.
    bool Execute() override;
    [[nodiscard]] std::string GetControlName() const override;
};

/// After cards were pasted into a script at `insertionPoint`, puts the caret at the start of the first one's title
/// and brings it into view, so that the writer sees what was sent rather than the end of it. A paste that left the
/// text `lengthBefore` long put nothing in, and the caret stays.
void ShowFirstSentCard(PWStyledText& text, int insertionPoint, int lengthBefore);
/// What the status bar says once that many cards have gone into the script.
[[nodiscard]] std::string SentCardsText(std::size_t cards);

/// "Send to Script": copies the Beat Board's selection and pastes it into the script at its caret, as one step.
class PWListItemToScriptCommand : public PWCommandImp {
public:
    explicit PWListItemToScriptCommand(std::weak_ptr<PWDisplayBoard> board) : mBoard(std::move(board)) {}
    bool Update(PWCommandUIObject& ui) override;
    /// Throws `std::runtime_error` when the board has gone.
    bool Execute() override;

private:
    std::weak_ptr<PWDisplayBoard> mBoard;
};
