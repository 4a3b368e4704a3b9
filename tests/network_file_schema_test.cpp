// The network file's documentation holds: the built-in file and the page's example have the shape
// docs/network-format.schema.json gives, the example loads through the programs' loader, and files
// of another shape do not pass the schema.
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <toml++/toml.h>

#include "json_schema_check.h"
#include "network/built_in_network.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon {
namespace {

using Json = nlohmann::json;

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The TOML document as the JSON the schema speaks of.
Json AsJson(std::string_view toml) {
  std::ostringstream json;
  json << toml::json_formatter{toml::parse(toml)};
  return Json::parse(json.str());
}

// The page's one TOML example.
std::string DocumentedExample() {
  const std::string page = ReadText(VELQUON_NETWORK_DOC);
  const std::size_t start = page.find("```toml\n");
  const std::size_t end = page.find("```\n", start + 8);
  EXPECT_NE(start, std::string::npos);
  return page.substr(start + 8, end - start - 8);
}

TEST(NetworkFileSchema, BuiltInFileAndTheDocumentedExampleHaveTheShape) {
  testing::SchemaCheck check(Json::parse(ReadText(VELQUON_NETWORK_SCHEMA)));
  EXPECT_EQ(check.Findings(AsJson(BuiltInNetworkText())), std::vector<std::string>{});
  EXPECT_EQ(check.Findings(AsJson(DocumentedExample())), std::vector<std::string>{});
}

// The page's example of a complex, a station with platforms and changes, added to the example's
// stations has the shape too; a platform without its lines does not.
TEST(NetworkFileSchema, AComplexHasTheShape) {
  testing::SchemaCheck check(Json::parse(ReadText(VELQUON_NETWORK_SCHEMA)));
  const std::string page = ReadText(VELQUON_NETWORK_DOC);
  const std::size_t start = page.find("```toml\n[[station]]\nid = \"127\"");
  ASSERT_NE(start, std::string::npos);
  const std::string complex = page.substr(start + 8, page.find("```\n", start + 8) - start - 8);
  std::string text = DocumentedExample();
  text.insert(text.find("[[station]]"), complex + "\n");
  EXPECT_EQ(check.Findings(AsJson(text)), std::vector<std::string>{});
  text.replace(text.find(", lines = [\"7\"]"), 15, "");
  EXPECT_FALSE(check.Findings(AsJson(text)).empty());
}

TEST(NetworkFileSchema, OtherShapesDoNotPass) {
  testing::SchemaCheck check(Json::parse(ReadText(VELQUON_NETWORK_SCHEMA)));
  const std::string example = DocumentedExample();
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"colour = \"#ff0000\"", "color = \"#ff0000\""},
        {"format = 1", "format = 2"},
        {"kind = \"flat\"", "kind = \"free\""},
        {"reading = \"hub\"", "reading = \"Hub\""},
        {"flat-yuan = 2", "flat-yuan = -2"}}) {
    std::string text = example;
    text.replace(text.find(from), from.size(), to);
    EXPECT_FALSE(check.Findings(AsJson(text)).empty()) << to;
  }
}

// Three lines meeting at one station: a rider at the hub changes to either other line, in file
// order; the isle is a part of its own.
TEST(NetworkFileSchema, DocumentedExampleLoadsAsItSays) {
  const auto read = ParseNetworkFile(DocumentedExample(), "example.toml");
  ASSERT_TRUE(std::holds_alternative<NetworkDescription>(read)) << ErrorLine(std::get<LoadError>(read));
  const NetworkModel model(std::get<NetworkDescription>(read));
  const Station* hub = model.FindByName("Hub");
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->entries.size(), 3U);
  const std::vector<LineSlot> redChanges = model.At(hub->entries[0]).changeLines;
  EXPECT_EQ(redChanges, (std::vector<LineSlot>{model.SlotOf(model.LineInfos()[1].key),
                                               model.SlotOf(model.LineInfos()[2].key)}));
  EXPECT_EQ(hub->pinyin, "hub");
  EXPECT_EQ(model.PartCount(), 2);
  EXPECT_NE(model.PartOf(model.FindByName("North")->id), model.PartOf(model.FindByName("Isle")->id));
  EXPECT_EQ(model.Fare().kind, FareRules::Kind::Flat);
  EXPECT_EQ(model.Markers().size(), 1U);
}

}  // namespace
}  // namespace velquon
