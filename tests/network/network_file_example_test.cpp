// The network file's documentation holds: the page's example loads through the programs' loader
// as the page says. The files' shape against docs/network-format.schema.json is checked by
// json_schema_test.py.
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon {
namespace {

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page's one TOML example.
std::string DocumentedExample() {
  const std::string page = ReadText(VELQUON_NETWORK_DOC);
  const std::size_t start = page.find("```toml\n");
  const std::size_t end = page.find("```\n", start + 8);
  EXPECT_NE(start, std::string::npos);
  return page.substr(start + 8, end - start - 8);
}

// Three lines meeting at one station: a rider at the hub changes to either other line, in file
// order; the isle is a part of its own.
TEST(NetworkFileExample, DocumentedExampleLoadsAsItSays) {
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
