#include "formats/export/PWTextLikeFormat.h"

#include "document/PWEngineDocument.h"
#include "formats/export/PWExportObjectFactory.h"
#include "platform/files/PWDirectory.h"
#include "platform/files/PWFile.h"
#include "platform/files/PWFileStream.h"

bool PWTextLikeFormat::Save(PWDocument& document, const PWFileSpec& file, bool) {
    PWFileStream stream(PWFile(file), PWFileMode::Replace);
    // The progress names the folder that the export goes into.
    const PWExportJob job{dynamic_cast<PWEngineDocument&>(document), stream, PWDirectory(file.GetDirectorySpec()).GetName()};
    if (!PWExportObjectFactory::GetInstance()->Create(mDefinition.type, job)->Export())
        return false;
    stream.Commit();
    return true;
}
