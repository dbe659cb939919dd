#include "text/styled/PWEngineData.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

int PWEngineData::GetLineAdjustment() const {
    const bool isKnown = leading >= DocumentLeading::VeryTight && leading <= DocumentLeading::Loose;
    return isKnown ? static_cast<int>(leading) - static_cast<int>(DocumentLeading::Normal) : 0;
}

void PWEngineData::Read(PWIStream& stream) {
    stream >> textColor >> invisiblesColor >> fitViewToDisplay >> centrePageInView >> leading >> spelling >> options;
}

void PWEngineData::Write(PWOStream& stream) const {
    stream << textColor << invisiblesColor << fitViewToDisplay << centrePageInView << leading << spelling << options;
}
