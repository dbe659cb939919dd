#pragma once

#include "formats/export/PWExportObject.h"

/// The words alone, in UTF-8, with a carriage return and a line feed after each paragraph.
class PWTextExportObject : public PWExportObject {
public:
    explicit PWTextExportObject(const PWExportJob& job) : PWExportObject(job) {}

protected:
    bool DoStep(int& position) override;
};
