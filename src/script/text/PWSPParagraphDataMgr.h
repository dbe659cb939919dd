#pragma once

#include "core/streams/PWStreamObject.h"
#include "script/text/PWSPParagraphRun.h"
#include "text/paragraphs/PWParagraphDataMgr.h"

/// The paragraph data of a script.
class PWSPParagraphDataMgr : public PWParagraphDataMgr<PWSPParagraphRun>, public PWStreamObject {
public:
    /// Copies of the runs that start in the range, both ends included.
    [[nodiscard]] std::vector<PWSPParagraphRun> CopyRuns(const PWRange& range) const;
    /// Puts the runs, which are in order, in place of those that start in the range, both ends included.
    void ReplaceRuns(const PWRange& range, const std::vector<PWSPParagraphRun>& runs);

    void Read(PWIStream& stream) override;
    /// Leaves out the runs that carry nothing.
    void Write(PWOStream& stream) const override;

private:
    [[nodiscard]] int FindFirstFrom(int offset) const;
};
