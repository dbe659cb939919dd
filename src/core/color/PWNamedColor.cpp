#include "core/color/PWNamedColor.h"

void PWNamedColor::Read(PWIStream& in) {
    PWNameObject::Read(in);
    in >> mColor;
}

void PWNamedColor::Write(PWOStream& out) const {
    PWNameObject::Write(out);
    out << mColor;
}
