#pragma once

#include "core/streams/PWStreamObject.h"

/// Keeps the place of another platform's page-format record: its content is skipped, and written back empty.
class PWPageFormatState : public PWStreamObject {
public:
    void Read(PWIStream& in) override;
    void Write(PWOStream& out) const override;

private:
    bool mSkippedContent = false;
    int mKind = 0;
};
