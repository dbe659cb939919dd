#include "core/json/PWJSONDocument.h"

#include "core/strings/PWStringUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <iostream>
#include <optional>
#include <span>

using rapidjson::Value;

namespace {

using Visitor = std::function<bool(const PWJSONField&)>;

bool IsTooDeep(std::string_view json) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size() && depth <= PWJSONDocument::kMaxDepth; ++i) {
        const char c = json[i];
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\' ? 1 : 0;
        else
            depth += (c == '{' || c == '[') - (c == '}' || c == ']');
    }
    return depth > PWJSONDocument::kMaxDepth;
}

std::string TextOf(const Value& string) {
    return {string.GetString(), string.GetStringLength()};
}

std::string ToJSON(const Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

PWJSONField ToField(const Value& value, const std::string& name) {
    using enum PWJSONValueType;
    if (value.IsString())
        return {String, TextOf(value), name};
    if (value.IsInt())
        return {Int, value.GetInt(), name};
    if (value.IsBool())
        return {Bool, value.GetBool(), name};
    if (value.IsObject() || value.IsArray())
        return {value.IsObject() ? Object : Array, ToJSON(value), name};
    return {.name = name};
}

/// Null unless the value is an object with that member.
template <typename Node>
Node* FindMember(Node& value, const std::string& name) {
    if (!value.IsObject())
        return nullptr;
    const auto member = value.FindMember(Value(rapidjson::StringRef(name.data(), name.size())));
    return member == value.MemberEnd() ? nullptr : &member->value;
}

const Value* FindElement(const Value& value, const std::string& position) {
    rapidjson::SizeType index = 0;
    const char* const end = position.data() + position.size();
    const auto [last, error] = std::from_chars(position.data(), end, index);
    return value.IsArray() && error == std::errc() && last == end && index < value.Size() ? &value[index] : nullptr;
}

const Value* FindAnywhere(const Value& value, const std::string& name) {
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            if (const Value* found = TextOf(member.name) == name ? &member.value : FindAnywhere(member.value, name))
                return found;
        }
    } else if (value.IsArray()) {
        for (const Value& element : value.GetArray()) {
            if (const Value* found = FindAnywhere(element, name))
                return found;
        }
    }
    return nullptr;
}

/// False once the visitor has asked to stop.
bool Walk(const Value& value, const std::string& name, std::span<const std::string> path, const Visitor& visit) {
    if (path.empty())
        return visit(ToField(value, name));
    const std::string& step = path.front();
    path = path.subspan(1);
    if (step != "*") {
        const Value* next = value.IsArray() ? FindElement(value, step) : FindMember(value, step);
        return !next || Walk(*next, step, path, visit);
    }
    if (value.IsObject()) {
        return std::all_of(value.MemberBegin(), value.MemberEnd(),
                           [&](const auto& member) { return Walk(member.value, TextOf(member.name), path, visit); });
    }
    return !value.IsArray() || std::all_of(value.Begin(), value.End(),
                                           [&](const Value& element) { return Walk(element, step, path, visit); });
}

} // namespace

struct PWJSONDocument::Tree {
    rapidjson::Document document;

    [[nodiscard]] Value& Root() { return document; }

    [[nodiscard]] Value MakeString(std::string_view text) {
        return {text.data(), static_cast<rapidjson::SizeType>(text.size()), document.GetAllocator()};
    }

    [[nodiscard]] Value Copy(const PWJSONDocument& other) { return {other.mTree->Root(), document.GetAllocator()}; }

    [[nodiscard]] std::optional<Value> MakeScalar(PWJSONValueType type, const PWJSONValue& value) {
        switch (type) {
        case PWJSONValueType::Int:
            return Value(std::get<int>(value));
        case PWJSONValueType::Int64:
            return Value(std::get<std::int64_t>(value));
        case PWJSONValueType::UInt64:
            return Value(std::get<std::uint64_t>(value));
        case PWJSONValueType::String:
            return MakeString(std::get<std::string>(value));
        case PWJSONValueType::Bool:
            return Value(std::get<bool>(value));
        default:
            return std::nullopt;
        }
    }

    void Add(const std::string& name, Value value) {
        if (document.IsObject())
            document.AddMember(MakeString(name), value, document.GetAllocator());
    }

    void Append(const std::string& name, Value value) {
        if (!FindMember(Root(), name))
            Add(name, Value(rapidjson::kArrayType));
        if (Value* array = FindMember(Root(), name); array && array->IsArray())
            array->PushBack(value, document.GetAllocator());
    }
};

PWJSONDocument::PWJSONDocument() : PWJSONDocument("{}") {}

PWJSONDocument::PWJSONDocument(std::string_view json) : mTree(std::make_unique<Tree>()) {
    if (!json.empty() && !IsTooDeep(json))
        mTree->document.Parse(json.data(), json.size());
}

PWJSONDocument::PWJSONDocument(PWJSONDocument&&) noexcept = default;
PWJSONDocument& PWJSONDocument::operator=(PWJSONDocument&&) noexcept = default;
PWJSONDocument::~PWJSONDocument() = default;

bool PWJSONDocument::IsValid() const {
    return !mTree->Root().IsNull();
}

bool PWJSONDocument::HasMember(const std::string& name) const {
    return FindMember(mTree->Root(), name) != nullptr;
}

std::string PWJSONDocument::ToString() const {
    return IsValid() ? ToJSON(mTree->Root()) : std::string();
}

PWJSONField PWJSONDocument::GetValue(const std::string& name) const {
    const Value* value = FindAnywhere(mTree->Root(), name);
    return value ? ToField(*value, name) : PWJSONField();
}

std::string PWJSONDocument::GetString(const std::string& name) const {
    const PWJSONField field = GetValue(name);
    const auto* text = std::get_if<std::string>(&field.value);
    return text ? *text : std::string();
}

bool PWJSONDocument::ForEachAtPath(const std::string& path, const Visitor& visit) const {
    if (IsValid())
        Walk(mTree->Root(), {}, PWStringUtils::Split(path, {".", "[", "]"}), visit);
    return IsValid();
}

void PWJSONDocument::SetMember(const std::string& name, PWJSONValueType type, const PWJSONValue& value) {
    if (type == PWJSONValueType::Object) {
        mTree->Add(name, mTree->Copy(PWJSONDocument(std::get<std::string>(value))));
    } else if (type == PWJSONValueType::Document) {
        if (const auto* other = std::get<const PWJSONDocument*>(value))
            mTree->Add(name, mTree->MakeString(other->ToString()));
    } else if (auto scalar = mTree->MakeScalar(type, value)) {
        mTree->Add(name, std::move(*scalar));
    }
}

void PWJSONDocument::SetExistingMember(const std::string& name, PWJSONValueType type, const PWJSONValue& value) {
    if (Value* member = FindMember(mTree->Root(), name)) {
        if (auto scalar = mTree->MakeScalar(type, value))
            *member = std::move(*scalar);
    }
}

void PWJSONDocument::AppendJSONText(const std::string& name, std::string_view json) {
    AppendValue(name, PWJSONDocument(json));
}

void PWJSONDocument::AppendString(const std::string& name, const std::string& text) {
    mTree->Append(name, mTree->MakeString(text.c_str()));
}

void PWJSONDocument::AppendValue(const std::string& name, const PWJSONDocument& value) {
    mTree->Append(name, mTree->Copy(value));
}

void PWJSONDocument::DebugPrint() const {
    std::cout << "+++++++\n" << ToString() << "\n=======" << std::endl;
}

void DebugPrintText(std::string_view json) {
    PWJSONDocument(json).DebugPrint();
}
