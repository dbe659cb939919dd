#pragma once

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/values/PWUUID.h"

/// A document has been saved under the full path given.
class PWDidSaveDocMessage : public PWTypedMessage<notifications::kDidSaveDocumentAs> {
public:
    PWDidSaveDocMessage(const PWUUID& documentID, std::string path) : mDocumentID(documentID), mPath(std::move(path)) {}

    [[nodiscard]] const PWUUID& GetDocumentUUID() const { return mDocumentID; }
    [[nodiscard]] const std::string& GetPath() const { return mPath; }

private:
    PWUUID mDocumentID;
    std::string mPath;
};
