#include "speech/premium/PWPremiumJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace pw::speech::json {

Document Parse(std::string_view text) {
    Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError())
        document.SetObject();
    return document;
}

const Value* FindMember(const Value* object, std::string_view name) {
    if (!object || !object->IsObject())
        return nullptr;
    const auto found = object->FindMember(Value(name.data(), static_cast<rapidjson::SizeType>(name.size())));
    return found == object->MemberEnd() ? nullptr : &found->value;
}

const Value* FindObject(const Value* object, std::string_view name) {
    const Value* member = FindMember(object, name);
    return member && member->IsObject() ? member : nullptr;
}

const Value* FindArray(const Value* object, std::string_view name) {
    const Value* member = FindMember(object, name);
    return member && member->IsArray() ? member : nullptr;
}

std::optional<std::string> FindString(const Value* object, std::string_view name) {
    const Value* member = FindMember(object, name);
    if (!member || !member->IsString())
        return std::nullopt;
    return Text(*member);
}

std::string Write(const Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace pw::speech::json
