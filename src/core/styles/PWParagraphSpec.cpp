#include "core/styles/PWParagraphSpec.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <tuple>

namespace {

constexpr int kFirstVersionWithIdentifiers = 13;

} // namespace

PWParagraphSpec::PWParagraphSpec(const PWStyleSheetID& styleSheetID, int firstIndent, int leftIndent, int rightIndent,
                                 int spaceBefore, int spacing, int leading, bool newPage, PWAlignment alignment)
    : mStyleSheetID(styleSheetID), mFirstIndent(firstIndent), mLeftIndent(leftIndent), mRightIndent(rightIndent),
      mSpaceBefore(spaceBefore), mSpacing(spacing), mLeading(leading), mNewPage(newPage), mAlignment(alignment) {}

bool PWParagraphSpec::operator==(const PWParagraphSpec& other) const {
    const auto compared = [](const PWParagraphSpec& spec) {
        return std::tie(spec.mStyleSheetID, spec.mFirstIndent, spec.mLeftIndent, spec.mRightIndent, spec.mSpaceBefore,
                        spec.mSpacing, spec.mLeading, spec.mNewPage, spec.mAlignment, spec.mOutlineLevel,
                        spec.mCanHide);
    };
    return compared(*this) == compared(other);
}

void PWParagraphSpec::Read(PWIStream& in) {
    in >> mStyleSheetID >> mFirstIndent >> mLeftIndent >> mRightIndent >> mSpaceBefore >> mSpacing >> mNewPage >>
        mAlignment >> mLeading;
    if (in.GetVersion() < kFirstVersionWithIdentifiers)
        return;
    // Unlike the other fields, an identifier that is absent becomes nil: it must never be another paragraph's.
    std::string identifier;
    in >> identifier >> mOutlineLevel >> mCanHide;
    mIdentifier = PWUUID(identifier);
}

void PWParagraphSpec::Write(PWOStream& out) const {
    out << mStyleSheetID << mFirstIndent << mLeftIndent << mRightIndent << mSpaceBefore << mSpacing << mNewPage
        << mAlignment << mLeading << mIdentifier.ToString() << mOutlineLevel << mCanHide;
}
