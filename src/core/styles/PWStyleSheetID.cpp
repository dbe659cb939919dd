#include "core/styles/PWStyleSheetID.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <cstdlib>

bool PWStyleSheetID::operator==(const PWStyleSheetID& other) const {
    return std::llabs(mParagraphStyleID) == std::llabs(other.mParagraphStyleID);
}

void PWStyleSheetID::Read(PWIStream& in) {
    in >> mStyleID >> mParagraphStyleID >> mConsistent;
}

void PWStyleSheetID::Write(PWOStream& out) const {
    out << mStyleID << mParagraphStyleID << mConsistent;
}
