#include "script/text/PWSPParagraphRun.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "core/styles/PWAttributedString.h"
#include "script/cast/PWCastList.h"
#include "script/lists/PWSubordinateTo.h"
#include "script/text/PWSPText.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/StreamedItems.h"
#include "text/paragraphs/PWXMLUserDataCollection.h"

#include <algorithm>

struct PWSPParagraphRun::Data {
    std::string number;
    std::string label;
    std::string bookmark;
    PWColor color = PWColor::kUnset;
    PWAttributedString title;
    PWAttributedString summary;
    PWCastList castList;
    PWSubordinateTo subordinateTo;
    std::vector<PWUUID> links;
    std::vector<int> altIds;
    int currentAlt = 0;
    bool castListValid = false;
    bool autoContinued = false;
};

PWSPParagraphRun::PWSPParagraphRun() : PWSPParagraphRun(kNoRange) {}

PWSPParagraphRun::PWSPParagraphRun(const PWRange& range) : PWAbstractParagraphRun(range), mData(std::make_shared<Data>()) {}

PWSPParagraphRun::Data& PWSPParagraphRun::Edit() {
    if (mData.use_count() > 1)
        mData = std::make_shared<Data>(*mData);
    return *mData;
}

template <typename Value>
void PWSPParagraphRun::Set(Value Data::*field, Value value) {
    if (!((*mData).*field == value))
        Edit().*field = std::move(value);
}

bool PWSPParagraphRun::IsEmpty() const {
    const Data& data = *mData;
    return PWAbstractParagraphRun::IsEmpty() && data.number.empty() && data.label.empty() && data.bookmark.empty() &&
           data.color == PWColor::kUnset && data.title.Empty() && data.summary.Empty() && data.castList.empty() &&
           data.subordinateTo == PWSubordinateTo() && data.links.empty() && data.altIds.empty() && !data.autoContinued;
}

void PWSPParagraphRun::CopyDataFrom(const PWSPParagraphRun& other) {
    const PWRange range = GetRange();
    *this = other;
    SetRange(range);
}

PWRange PWSPParagraphRun::GetParagraphRange(const PWSPText& text) const {
    return GetParagraphWords(text, GetRange().start);
}

const std::string& PWSPParagraphRun::GetNumber() const {
    return mData->number;
}

void PWSPParagraphRun::SetNumber(std::string number) {
    Set(&Data::number, std::move(number));
}

const std::string& PWSPParagraphRun::GetLabel() const {
    return mData->label;
}

void PWSPParagraphRun::SetLabel(std::string label) {
    Set(&Data::label, std::move(label));
}

const std::string& PWSPParagraphRun::GetBookmark() const {
    return mData->bookmark;
}

void PWSPParagraphRun::SetBookmark(std::string bookmark) {
    Set(&Data::bookmark, std::move(bookmark));
}

const PWColor& PWSPParagraphRun::GetColor() const {
    return mData->color;
}

void PWSPParagraphRun::SetColor(const PWColor& color) {
    Set(&Data::color, color);
}

bool PWSPParagraphRun::GetAutoContinued() const {
    return mData->autoContinued;
}

void PWSPParagraphRun::SetAutoContinued(bool autoContinued) {
    Set(&Data::autoContinued, autoContinued);
}

const PWAttributedString& PWSPParagraphRun::GetTitle() const {
    return mData->title;
}

void PWSPParagraphRun::SetTitle(PWAttributedString title) {
    Set(&Data::title, std::move(title));
}

const PWAttributedString& PWSPParagraphRun::GetSummary() const {
    return mData->summary;
}

void PWSPParagraphRun::SetSummary(PWAttributedString summary) {
    Set(&Data::summary, std::move(summary));
}

bool PWSPParagraphRun::IsCastListValid() const {
    return mData->castListValid;
}

void PWSPParagraphRun::SetCastListValid(bool castListValid) {
    Set(&Data::castListValid, castListValid);
}

const PWSubordinateTo& PWSPParagraphRun::GetSubordinateTo() const {
    return mData->subordinateTo;
}

void PWSPParagraphRun::SetSubordinateTo(const PWSubordinateTo& subordinateTo) {
    Set(&Data::subordinateTo, subordinateTo);
}

const std::vector<int>& PWSPParagraphRun::GetAltIds() const {
    return mData->altIds;
}

void PWSPParagraphRun::SetAltIds(std::vector<int> altIds) {
    Set(&Data::altIds, std::move(altIds));
}

void PWSPParagraphRun::AddAltId(int id) {
    if (std::ranges::find(mData->altIds, id) == mData->altIds.end())
        Edit().altIds.push_back(id);
}

int PWSPParagraphRun::GetCurrentAltIndex() const {
    return mData->currentAlt;
}

void PWSPParagraphRun::SetCurrentAltIndex(int index) {
    const int count = static_cast<int>(mData->altIds.size());
    Set(&Data::currentAlt, index >= 0 && index <= count ? index : std::max(count - 1, 0));
}

const std::string& PWSPParagraphRun::GetTitleText() const {
    return mData->title.GetText();
}

void PWSPParagraphRun::SetTitle(std::string title) {
    if (title != GetTitleText())
        SetTitle(PWAttributedString(std::move(title)));
}

void PWSPParagraphRun::SetSummary(std::string summary) {
    if (summary != GetSummary().GetText())
        SetSummary(PWAttributedString(std::move(summary)));
}

const PWCastList& PWSPParagraphRun::GetCastList() const {
    return mData->castList;
}

void PWSPParagraphRun::SetCastList(PWCastList castList) {
    const auto isSame = [](const PWCastMember& a, const PWCastMember& b) {
        return a == b && a.IsSpeaking() == b.IsSpeaking() && a.GetAttributedName() == b.GetAttributedName();
    };
    if (!std::ranges::equal(castList, mData->castList, isSame))
        Edit().castList = std::move(castList);
}

const std::vector<PWUUID>& PWSPParagraphRun::GetLinks() const {
    return mData->links;
}

void PWSPParagraphRun::AddLink(const PWUUID& item) {
    if (std::ranges::find(mData->links, item) == mData->links.end())
        Edit().links.push_back(item);
}

void PWSPParagraphRun::RemoveLinks(const PWUUID& item) {
    std::erase(Edit().links, item);
}

void PWSPParagraphRun::Read(PWIStream& stream) {
    Data data;
    PWRange range;
    bool hasColor = false;
    PWSubordinateKind kind{};
    double position = 0;
    int order = 0;
    stream >> range >> data.number >> data.label >> data.bookmark >> hasColor;
    if (hasColor) {
        data.color = PWColor::kBlack;
        stream >> data.color;
    }
    stream >> data.title >> data.summary >> kind >> position >> order >> data.currentAlt >> data.castListValid >>
        data.autoContinued >> GetUserDataCollection();
    data.subordinateTo = {kind, position, order};
    ReadItems(stream, [&] { stream >> data.altIds.emplace_back(); });
    ReadItems(stream, [&] { stream >> data.links.emplace_back(); });
    ReadItems(stream, [&] {
        std::string name;
        PWAttributedString arc;
        bool speaking = false;
        stream >> name >> arc >> speaking;
        data.castList.AddCharacter(name, arc, speaking, CastListSortOrder::Custom);
    });
    SetRange(range);
    mData = std::make_shared<Data>(std::move(data));
    SetCurrentAltIndex(mData->currentAlt);
}

void PWSPParagraphRun::Write(PWOStream& stream) const {
    const Data& data = *mData;
    const bool hasColor = data.color != PWColor::kUnset;
    stream << GetRange() << data.number << data.label << data.bookmark << hasColor;
    if (hasColor)
        stream << data.color;
    stream << data.title << data.summary << data.subordinateTo.GetKind() << data.subordinateTo.GetPosition()
           << data.subordinateTo.GetOrder() << data.currentAlt << data.castListValid << data.autoContinued
           << GetUserDataCollection();
    WriteItems(stream, data.altIds, [&](int id) { stream << id; });
    WriteItems(stream, data.links, [&](const PWUUID& item) { stream << item; });
    WriteItems(stream, data.castList, [&](const PWCastMember& member) {
        stream << member.GetName() << member.GetAttributedName() << member.IsSpeaking();
    });
}
