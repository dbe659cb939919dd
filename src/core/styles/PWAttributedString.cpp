#include "core/styles/PWAttributedString.h"

#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"

#include <algorithm>

using PWStringUtils::GetUTF16Length;

namespace {

/// A start, an end and the length of the descriptor.
constexpr int kLeastRunSize = 3 * sizeof(std::int32_t);

} // namespace

PWAttributedString::PWAttributedString() : PWAttributedString(PWFontDesc(PWFontSpec(fontnames::kArial))) {}

PWAttributedString::PWAttributedString(PWFontDesc desc) : mRuns{Run({0, 0}, std::move(desc))} {}

PWAttributedString::PWAttributedString(std::string text, std::vector<Run> runs)
    : mText(std::move(text)), mLength(GetUTF16Length(mText)), mRuns(std::move(runs)) {}

void PWAttributedString::SwapText(std::string& text) {
    mText.swap(text);
    mLength = GetUTF16Length(mText);
}

void PWAttributedString::Clear() {
    SetText({});
    mRuns.clear();
}

void PWAttributedString::Append(const PWAttributedString& other) {
    const int offset = mLength;
    mText += other.mText;
    mLength += other.mLength;
    // Over a copy, since the other string may be this one.
    for (auto& [range, desc] : std::vector(other.mRuns))
        AddRun({{range.start + offset, range.end + offset}, std::move(desc)});
}

void PWAttributedString::AppendText(std::string_view text, const PWFontDesc& desc) {
    const int offset = mLength;
    mLength += GetUTF16Length(text);
    mText += text;
    if (desc.IsAnyValid())
        AddRun({{offset, mLength}, desc});
}

void PWAttributedString::AddRun(Run run) {
    if (!mRuns.empty() && mRuns.back().first.end == run.first.start && mRuns.back().second == run.second)
        mRuns.back().first.end = run.first.end;
    else
        mRuns.push_back(std::move(run));
}

void PWAttributedString::SetRun(Run run) {
    const auto reaching = [](int offset) {
        return [offset](const Run& other) { return other.first.start <= offset && offset <= other.first.end; };
    };
    const auto left = std::find_if(mRuns.begin(), mRuns.end(), reaching(run.first.start));
    const auto right = std::find_if(left, mRuns.end(), reaching(run.first.end));
    if (right == mRuns.end()) {
        mRuns.push_back(std::move(run));
        return;
    }
    Run head = *left;
    head.first.end = run.first.start;
    right->first.start = run.first.end;
    mRuns.insert(mRuns.erase(left, right), {std::move(head), std::move(run)});
}

void PWAttributedString::VisitRuns(const RunVisitor& visitor) const {
    if (mRuns.empty()) {
        visitor(mText, nullptr);
        return;
    }
    const std::u16string units = PWStringUtils::GetWStringFromUTF8(mText);
    const int length = static_cast<int>(units.size());
    const auto stops = [&](int start, int end, const PWFontDesc* desc) {
        const auto stretch = std::u16string_view(units).substr(start, end - start);
        return visitor(PWStringUtils::GetUTF8FromWideChars(stretch), desc) == PWVisitorStatus::Stop;
    };
    int position = 0;
    for (const auto& [range, desc] : mRuns) {
        const int start = std::clamp(range.start, 0, length);
        if (start > position && stops(position, start, nullptr))
            return;
        position = std::clamp(range.end, start, length);
        if (stops(start, position, &desc))
            return;
    }
    if (position < length)
        stops(position, length, nullptr);
}

bool PWAttributedString::IsEqualTextAndFonts(const PWAttributedString& other) const {
    return mText == other.mText && std::ranges::equal(mRuns, other.mRuns, [](const Run& a, const Run& b) {
               return a.first == b.first && a.second.GetName() == b.second.GetName();
           });
}

void PWAttributedString::Read(PWIStream& in) {
    mRuns.clear();
    for (int count = in.ReadCount(kLeastRunSize); count > 0; --count) {
        Run run({0, 0}, {});
        in >> run.first.start >> run.first.end >> run.second;
        mRuns.push_back(std::move(run));
    }
    in >> mText;
    mLength = GetUTF16Length(mText);
}

void PWAttributedString::Write(PWOStream& out) const {
    out.WriteCount(mRuns.size());
    for (const auto& [range, desc] : mRuns)
        out << range.start << range.end << desc;
    out << mText;
}
