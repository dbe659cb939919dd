#include "document/platform/PWPlatformDocument.h"

#include "document/PWDocument.h"

PWPlatformDocument::~PWPlatformDocument() {
    if (mDocument)
        mDocument->MarkClosing();
}

bool PWPlatformDocument::CanClose() const {
    return !mDocument || mDocument->CanClose();
}
