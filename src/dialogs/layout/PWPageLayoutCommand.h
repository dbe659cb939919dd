#pragma once

#include "document/PWDocumentCommand.h"

/// Runs the Page Layout dialog: a document's margins, colours and options.
class PWPageLayoutCommand : public PWDocumentCommand {
public:
    using PWDocumentCommand::PWDocumentCommand;

    bool Execute() override;
};
