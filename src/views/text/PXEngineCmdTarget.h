#pragma once

#include "core/PWNoncopyable.h"
#include "views/commands/PXCommandMap.h"

#include <memory>

class PWEngineCmdHandler;
class PWStyledText;

/// Answers the paragraph and character format commands for one text, which outlives it.
class PXEngineCmdTarget : pw::noncopyable {
public:
    explicit PXEngineCmdTarget(PWStyledText& text);
    ~PXEngineCmdTarget();

    [[nodiscard]] const PXCommandMap& GetCommands() const { return mCommands; }
    [[nodiscard]] PWStyledText& GetText() const;
    /// Takes the handler, and leaves the former one in its place. Throws, and changes nothing, when it is null.
    void SetCmdHandler(std::unique_ptr<PWEngineCmdHandler>& handler);

    /// Adds a handler's commands to a map. `handler` is asked each time, and may answer null.
    static void AddCommands(PXCommandMap& map, const std::function<PWEngineCmdHandler*()>& handler);

protected:
    /// For a target that answers more commands; a later entry hides an earlier one.
    [[nodiscard]] PXCommandMap& AccessCommands() { return mCommands; }
    [[nodiscard]] PWEngineCmdHandler& GetCmdHandler() const { return *mHandler; }

private:
    std::unique_ptr<PWEngineCmdHandler> mHandler;
    PXCommandMap mCommands;
};
