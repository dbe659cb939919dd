#include "formats/import/PWImportObject.h"

#include "core/PWScopedHandler.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWIStream.h"
#include "platform/progress/PWIncrementalActionRunner.h"
#include "tables/keys/FileStrings.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"

PWImportObject::PWImportObject(PWStyledText& text, PWIStream& stream, std::string name)
    : mText(text), mInput(stream.GetBytesLeft(), '\0'), mName(std::move(name)) {
    mInput.resize(stream.ReadUpTo(mInput.data(), GetInputSize()));
}

bool PWImportObject::Run(bool showProgress) {
    PWIncrementalActionRunner runner(strings::kImportingPrefix.GetString() + mName, {}, *this, showProgress);
    const PWUndoSuspender unrecorded(mText.GetUndoMgr());
    const PWScopedHandler opening([this] { mText.Post(notifications::kDocumentIsBeingOpened); },
                                  [this] { mText.Post(notifications::kDocumentHasFinishedOpening); });
    return runner.Run() == PWRunResult::Completed;
}
