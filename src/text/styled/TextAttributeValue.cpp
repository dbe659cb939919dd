#include "core/attributes/PWAttributeValue.h"
#include "core/fonts/FontNames.h"
#include "core/ranges/RangeSpecs.h"
#include "text/PWStyledText.h"

template <>
std::shared_ptr<PWStyledText> attributes::InitialValue() {
    auto text = std::make_shared<PWStyledText>();
    text->SetFontSpec(PWFontSpec(fontnames::kArial), pw::textinterface::range::SELECTION);
    return text;
}
