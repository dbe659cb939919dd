#include "core/streams/PWDocumentHeader.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

void PWDocumentHeader::Read(PWIStream& stream) {
    stream >> mPublisher >> mProduct >> mFlag >> mKind >> mWriterVersion >> mReaderVersion;
}

void PWDocumentHeader::Write(PWOStream& stream) const {
    PWDocumentHeader own(mFlag, mOwnKind);
    own.SetDefaults();
    stream << own.mPublisher << own.mProduct << own.mFlag << own.mKind << own.mWriterVersion << own.mReaderVersion;
}

void PWDocumentHeader::SetDefaults() {
    const bool isDocument = mOwnKind != Kind::Unknown;
    mPublisher = "Penwick";
    mProduct = isDocument ? "Penwick" : "";
    mKind = mOwnKind;
    mWriterVersion = mReaderVersion = isDocument ? kFormatVersion : 0;
}
