#include "script/pagination/PWPageRun.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

bool PWPageRun::operator==(const PWPageRun& other) const {
    return position == other.position && lockLevel == other.lockLevel && levelIndex == other.levelIndex &&
           pageNumber == other.pageNumber && deleted == other.deleted &&
           revisionIDAtPageCreation == other.revisionIDAtPageCreation;
}

void PWPageRun::Read(PWIStream& stream) {
    stream >> position >> levelIndex >> lockLevel >> pageNumber;
}

void PWPageRun::Write(PWOStream& stream) const {
    stream << position << levelIndex << lockLevel << pageNumber;
}
