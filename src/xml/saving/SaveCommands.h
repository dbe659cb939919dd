#pragma once

#include "core/commands/PWCommandImp.h"

class PWDocument;

/// Saves to the document's own file, and asks for one if it has none. Without a document it is disabled.
class PWSaveDocumentCommand : public PWCommandImp {
public:
    explicit PWSaveDocumentCommand(PWDocument* document = nullptr) : mDocument(document) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    PWDocument* mDocument;
};

class PWSaveDocumentAsCommand : public PWCommandImp {
public:
    explicit PWSaveDocumentAsCommand(PWDocument& document) : mDocument(document) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    PWDocument& mDocument;
};
