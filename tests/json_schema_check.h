#pragma once
// A check of JSON documents against a JSON Schema (2020-12), shared by the tests of the documented
// formats (velquon-route --json, the network file).
//
// No JSON Schema validator for C++ is packaged for Debian 12, so this checks the part of JSON
// Schema the project's schemas use, and fails on any keyword outside it, so a schema cannot grow
// past what is checked.

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/utf8_text.h"

namespace velquon::testing {

// Checks a document against a schema; each finding names where in the document it is.
class SchemaCheck {
 public:
  using Json = nlohmann::json;

  explicit SchemaCheck(Json schema) : root_(std::move(schema)) {}

  std::vector<std::string> Findings(const Json& document) {
    findings_.clear();
    Check(root_, document, "$");
    return findings_;
  }

 private:
  void Find(const std::string& where, const std::string& what) { findings_.push_back(where + ": " + what); }

  static bool HasType(const Json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    return false;
  }

  // Patterns match code points, as JSON Schema's do, not UTF-8 bytes.
  static std::wstring Wide(const std::string& text) {
    const std::u32string points = DecodeUtf8(text);
    return {points.begin(), points.end()};
  }

  // Each pattern compiled once: the check runs over tens of thousands of documents.
  const std::wregex& Pattern(const std::string& pattern) {
    auto it = patterns_.find(pattern);
    if (it == patterns_.end()) it = patterns_.emplace(pattern, std::wregex(Wide(pattern))).first;
    return it->second;
  }

  void Check(const Json& schema, const Json& value, const std::string& where) {
    static const std::set<std::string> kKnown{
        "$schema", "$id",       "title",      "description", "$defs",
        "$ref",    "type",      "properties", "required",    "additionalProperties",
        "items",   "minItems",  "enum",       "const",       "minimum",
        "maximum", "minLength", "pattern",    "oneOf"};
    for (const auto& [keyword, argument] : schema.items()) {
      if (kKnown.count(keyword) == 0)
        Find(where, "the schema uses \"" + keyword + "\", which this check does not know");
    }
    if (schema.contains("$ref")) {
      const std::string ref = schema["$ref"];
      const std::string prefix = "#/$defs/";
      if (!ref.starts_with(prefix) || !root_["$defs"].contains(ref.substr(prefix.size()))) {
        Find(where, "unresolved $ref " + ref);
      } else {
        Check(root_["$defs"][ref.substr(prefix.size())], value, where);
      }
    }
    if (schema.contains("oneOf")) {
      // Exactly one alternative fits; the findings of those that do not are not the document's.
      const std::size_t before = findings_.size();
      std::size_t fitting = 0;
      for (const Json& alternative : schema["oneOf"]) {
        const std::size_t at = findings_.size();
        Check(alternative, value, where);
        if (findings_.size() == at) ++fitting;
      }
      findings_.resize(before);
      if (fitting != 1) Find(where, std::to_string(fitting) + " of the oneOf alternatives fit, not 1");
    }
    if (schema.contains("type")) {
      const Json& type = schema["type"];
      bool matched = false;
      for (const Json& one : type.is_array() ? type : Json::array({type}))
        matched = matched || HasType(value, one);
      if (!matched) {
        Find(where, "is " + std::string(value.type_name()) + ", not " + type.dump());
        return;
      }
    }
    if (schema.contains("enum")) {
      const Json& values = schema["enum"];
      if (std::find(values.begin(), values.end(), value) == values.end())
        Find(where, value.dump() + " is not one of " + values.dump());
    }
    if (schema.contains("const") && value != schema["const"])
      Find(where, value.dump() + " is not " + schema["const"].dump());
    if (schema.contains("minimum") && value.is_number() && value < schema["minimum"])
      Find(where, value.dump() + " is below " + schema["minimum"].dump());
    if (schema.contains("maximum") && value.is_number() && value > schema["maximum"])
      Find(where, value.dump() + " is above " + schema["maximum"].dump());
    if (value.is_string()) {
      const std::string text = value;
      if (schema.contains("minLength") && DecodeUtf8(text).size() < schema["minLength"].get<std::size_t>())
        Find(where, "is shorter than " + schema["minLength"].dump());
      if (schema.contains("pattern") && !std::regex_search(Wide(text), Pattern(schema["pattern"])))
        Find(where, value.dump() + " does not match " + schema["pattern"].dump());
    }
    if (value.is_array()) {
      if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>())
        Find(where, "has fewer than " + schema["minItems"].dump() + " items");
      if (schema.contains("items")) {
        for (std::size_t i = 0; i < value.size(); ++i)
          Check(schema["items"], value[i], where + "[" + std::to_string(i) + "]");
      }
    }
    if (value.is_object()) {
      if (schema.contains("required")) {
        for (const Json& name : schema["required"]) {
          if (!value.contains(name.get<std::string>())) Find(where, "lacks " + name.dump());
        }
      }
      const Json* properties = schema.contains("properties") ? &schema["properties"] : nullptr;
      const bool closed = schema.contains("additionalProperties") && schema["additionalProperties"] == false;
      for (const auto& [name, member] : value.items()) {
        if (properties != nullptr && properties->contains(name)) {
          Check((*properties)[name], member, std::string(where).append(".").append(name));
        } else if (closed) {
          Find(where, "has " + name + ", which the schema does not name");
        }
      }
    }
  }

  Json root_;
  std::vector<std::string> findings_;
  std::map<std::string, std::wregex> patterns_;
};

}  // namespace velquon::testing
