#include "text/paragraphs/PWXMLUserDataCollection.h"

#include "core/PWImmortal.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

void PWXMLUserDataCollection::SetItemFactory(ItemFactory factory) {
    pw::Immortal<ItemFactory>() = std::move(factory);
}

void PWXMLUserDataCollection::AdjustOffsets(int change, int position, int paragraphLength) {
    for (const Item& item : mItems)
        item->AdjustOffsets(change, position, paragraphLength);
}

std::shared_ptr<PWXMLUserDataCollection> PWXMLUserDataCollection::Clone() const {
    auto copy = std::make_shared<PWXMLUserDataCollection>();
    for (const Item& item : mItems)
        copy->Append(item->Clone());
    return copy;
}

void PWXMLUserDataCollection::Read(PWIStream& stream) {
    const ItemFactory& factory = pw::Immortal<ItemFactory>();
    for (int count = stream.ReadCount(); count > 0; --count) {
        std::string xml;
        stream >> xml;
        Append(factory ? factory(std::move(xml)) : std::make_shared<PWXMLUserDataItem>(std::move(xml)));
    }
}

void PWXMLUserDataCollection::Write(PWOStream& stream) const {
    stream.WriteCount(mItems.size());
    for (const Item& item : mItems)
        stream << item->ToXML();
}
