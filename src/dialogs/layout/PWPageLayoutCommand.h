#pragma once

#include "document/PWDocumentCommand.h"

/// Runs the Page Layout dialog: a document's margins, colours and options.
class PWPageLayoutCommand : public PWDocumentCommand {
public:
    using PWDocumentCommand::PWDocumentCommand;

    bool Execute() override;
};

/// A script's Page Layout, which is not offered either for the script shared in a collaboration session: its pages
/// are laid out alike for every writer.
class PWScriptPageLayoutCommand : public PWPageLayoutCommand {
public:
    using PWPageLayoutCommand::PWPageLayoutCommand;

    bool Update(PWCommandUIObject& ui) override;
};
