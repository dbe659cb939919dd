#include "formats/Formats.h"

#include "formats/PWTextScrapConverter.h"

void InstallFormats() {
    PWScrapConverter::SetInstance(std::make_unique<PWTextScrapConverter>());
}
