#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"

#include <functional>
#include <map>

class PWEngineDocument;

/// The commands that act on a whole document. Saving, printing and the dialogs each add theirs at start-up.
class PWDocumentCommands : public PWAbstractSingleton<PWDocumentCommands> {
public:
    /// Answers an empty command for a document that it does not apply to.
    using Factory = std::function<PWCommand(PWEngineDocument&)>;

    void Add(CommandId id, Factory factory) { mFactories.insert_or_assign(id, std::move(factory)); }

    [[nodiscard]] PWCommand Create(CommandId id, PWEngineDocument& document) const {
        const auto found = mFactories.find(id);
        return found == mFactories.end() ? PWCommand() : found->second(document);
    }

private:
    std::map<CommandId, Factory> mFactories;
};
