// The loaders in front of the formats: a path goes to the first registered loader that takes it,
// so a format registered in a test is chosen for its own paths and the others keep theirs.
#include "network/loading/network_loader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>

#include "network/built_in_network.h"
#include "network/loading/feed_loader.h"
#include "network/loading/network_file_loader.h"
#include "network/loading/standard_loaders.h"

namespace velquon::loading {
namespace {

// A third format, known by its name's ending, that gives the built-in network.
class StationListLoader final : public NetworkLoader {
 public:
  [[nodiscard]] std::string_view Name() const override { return "station list"; }
  [[nodiscard]] bool Applicable(const std::string& path) const override {
    return std::filesystem::path(path).extension() == ".stations";
  }
  [[nodiscard]] std::variant<LoadedNetwork, LoadError> Load(const std::string& /*path*/,
                                                            const LoadOptions& /*options*/) const override {
    return LoadedNetwork{BuiltInNetwork(), "read as a station list"};
  }
};

LoaderRegistry WithStationList() {
  LoaderRegistry loaders;
  loaders.Register(std::make_unique<StationListLoader>());
  loaders.Register(MakeFeedLoader());
  loaders.Register(MakeNetworkFileLoader());
  return loaders;
}

// A folder is a feed whatever its name says, so one named like a network file is made for the table.
std::string FolderNamedLikeANetworkFile() {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "loader-choice.toml";
  std::filesystem::create_directories(folder);
  return folder.string();
}

TEST(NetworkLoader, EachPathGoesToTheFirstLoaderThatTakesIt) {
  const std::string folder = FolderNamedLikeANetworkFile();
  struct Case {
    std::string path;
    std::string_view withStationList;  // the loader chosen with the third format registered first
    std::string_view standard;         // the one both programs choose
  };
  const Case cases[] = {
      {"city.stations", "station list", "network file"},
      {"feed.zip", "GTFS feed", "GTFS feed"},
      {folder, "GTFS feed", "GTFS feed"},
      {"network.toml", "network file", "network file"},
      {"network", "network file", "network file"},
      {"stations.zip.toml", "network file", "network file"},
  };
  const LoaderRegistry withStationList = WithStationList();
  const LoaderRegistry standard = StandardLoaders();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_NE(withStationList.Chosen(c.path), nullptr);
    EXPECT_EQ(withStationList.Chosen(c.path)->Name(), c.withStationList);
    ASSERT_NE(standard.Chosen(c.path), nullptr);
    EXPECT_EQ(standard.Chosen(c.path)->Name(), c.standard);
  }
}

TEST(NetworkLoader, TheChosenLoaderReadsThePath) {
  const auto read = WithStationList().Load("city.stations", {});
  ASSERT_TRUE(std::holds_alternative<LoadedNetwork>(read));
  EXPECT_EQ(std::get<LoadedNetwork>(read).warning, "read as a station list");
  EXPECT_EQ(std::get<LoadedNetwork>(read).network.lines.size(), BuiltInNetwork().lines.size());
}

TEST(NetworkLoader, APathNoLoaderTakesIsAnError) {
  LoaderRegistry onlyStationLists;
  onlyStationLists.Register(std::make_unique<StationListLoader>());
  EXPECT_EQ(onlyStationLists.Chosen("network.toml"), nullptr);
  const auto read = onlyStationLists.Load("network.toml", {});
  ASSERT_TRUE(std::holds_alternative<LoadError>(read));
  EXPECT_EQ(ErrorLine(std::get<LoadError>(read)), "network.toml: is in no format this program reads");
}

}  // namespace
}  // namespace velquon::loading
