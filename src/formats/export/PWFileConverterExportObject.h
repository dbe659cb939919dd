#pragma once

#include "formats/export/PWExportObject.h"

/// A script as a file-converter file: a record for each paragraph.
class PWFileConverterExportObject : public PWExportObject {
public:
    explicit PWFileConverterExportObject(const PWExportJob& job) : PWExportObject(job) {}

protected:
    bool DoStep(int& position) override;
};
