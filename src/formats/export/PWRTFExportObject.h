#pragma once

#include "formats/export/PWExportObject.h"

/// Rich Text Format, with a paragraph style for each element. It takes a single step.
class PWRTFExportObject : public PWExportObject {
public:
    explicit PWRTFExportObject(const PWExportJob& job) : PWExportObject(job) {}

    [[nodiscard]] int GetStepCount() override { return 1; }

protected:
    bool DoStep(int& position) override;
};
