// The journey rules on imported feeds: a change costs what the feed's transfer times say, so a
// change between two services of one route that saves less than that is not made; and a journey
// may walk from its start to a nearby station and from its last stop to the destination.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/route_engine.h"
#include "network/gtfs/feed_export.h"
#include "network/gtfs/feed_import.h"
#include "network/gtfs/feed_source.h"
#include "network/network_model.h"

namespace velquon::gtfs {
namespace {

ImportedNetwork Import(const FeedFiles& files) {
  const auto feed = MemoryFeed("feed", files);
  auto imported = ImportFeed(*feed);
  if (auto* error = std::get_if<LoadError>(&imported)) {
    ADD_FAILURE() << ErrorLine(*error);
    return {};
  }
  return std::get<ImportedNetwork>(std::move(imported));
}

constexpr std::string_view kAgency =
    "agency_id,agency_name,agency_url,agency_timezone,agency_lang\nm,Metro,https://m.invalid,Etc/UTC,en\n";

// One route A with a local service (every stop, 2 minutes a hop) and an express (S1, S3, S5, 3
// minutes a hop) on a trunk whose S4 stands off the straight line: from S2 to S5, changing to the
// express at S3 saves a minute, 120 metres and a stop. `transfers` are the feed's transfer rows.
FeedFiles TwoServicesOfOneRoute(const std::string& transfers) {
  FeedFiles files{
      {"agency.txt", std::string(kAgency)},
      {"stops.txt",
       "stop_id,stop_name,stop_lat,stop_lon\n"
       "S1,One,0,0\nS2,Two,0,0.01\nS3,Three,0,0.02\nS4,Four,0.002,0.03\nS5,Five,0,0.04\n"},
      {"routes.txt", "route_id,route_short_name,route_type\nA,A,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nA,d,local\nA,d,express\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
       "local,08:00:00,08:00:00,S1,1\nlocal,08:02:00,08:02:00,S2,2\nlocal,08:04:00,08:04:00,S3,3\n"
       "local,08:06:00,08:06:00,S4,4\nlocal,08:08:00,08:08:00,S5,5\n"
       "express,08:00:00,08:00:00,S1,1\nexpress,08:03:00,08:03:00,S3,2\nexpress,08:06:00,08:06:00,S5,3\n"},
  };
  if (!transfers.empty())
    files.emplace("transfers.txt", "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n" + transfers);
  return files;
}

QueryAnswers TwoToFive(const NetworkModel& model) {
  return RouteEngine(model).AnswerAllCriteria(model.FindByName("Two")->id, model.FindByName("Five")->id);
}

TEST(JourneyRules, AFeedWithoutTransferTimesChargesNothingAndTheAnswersChangeServicesToSaveAMinute) {
  const ImportedNetwork imported = Import(TwoServicesOfOneRoute(""));
  EXPECT_EQ(imported.network.changes, ChangeCosts{});
  const NetworkModel model(imported.network);
  const QueryAnswers answers = TwoToFive(model);
  for (const RouteCriterion c : {RouteCriterion::Distance, RouteCriterion::Time, RouteCriterion::Stops})
    EXPECT_EQ(answers.choices[CriterionIndex(c)].chosenTransfers, 1) << FactsOf(c).word;
  EXPECT_EQ(answers.choices[CriterionIndex(RouteCriterion::Time)].chosenMinutes, 2 + 3);
}

TEST(JourneyRules, AStationsTransferTimeMakesTheSameRouteChangePointless) {
  // Three minutes to change at every station where the feed says so, and four at S3.
  const ImportedNetwork imported =
      Import(TwoServicesOfOneRoute("S1,S1,2,180\nS2,S2,2,180\nS3,S3,2,240\nS5,S5,2,170\n"));
  const ChangeCosts& costs = imported.network.changes;
  EXPECT_EQ(costs.minutes, 3);
  ASSERT_EQ(costs.at.size(), 1U);
  EXPECT_EQ(costs.at[0].station, "S3");
  EXPECT_EQ(costs.at[0].minutes, 4);
  // What a train covers in 3 minutes at the feed's mean hop (14 minutes over 6 hops).
  EXPECT_GT(costs.metres, 1000);
  EXPECT_EQ(costs.stops, 1);
  const NetworkModel model(imported.network);
  const QueryAnswers answers = TwoToFive(model);
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    EXPECT_EQ(answers.choices[c].chosenTransfers, 0) << kCriteria[c].word;
    EXPECT_EQ(answers.choices[c].chosenMinutes, 6) << kCriteria[c].word;
  }
}

// A feed written from the network gives each station's change minutes as a row from its stop to
// itself, so reading it back gives the same costs (the metres and stops derived again from the
// same lines).
TEST(JourneyRules, AWrittenFeedKeepsWhatAChangeCosts) {
  const ImportedNetwork imported =
      Import(TwoServicesOfOneRoute("S1,S1,2,180\nS2,S2,2,180\nS3,S3,2,240\nS5,S5,2,170\n"));
  const ImportedNetwork back = Import(ExportFeed(imported.network));
  EXPECT_EQ(back.network.changes.minutes, imported.network.changes.minutes);
  EXPECT_EQ(back.network.changes.metres, imported.network.changes.metres);
  EXPECT_EQ(back.network.changes.stops, imported.network.changes.stops);
  ASSERT_EQ(back.network.changes.at.size(), 1U);
  EXPECT_EQ(back.network.changes.at[0].minutes, 4);
}

// Home is served only by the H line, Work only by the W line; the M line runs from Near Home to
// Near Work, and transfers.txt gives the walks Home-Near Home and Near Work-Work. Neither walk
// lies between two rides, so only a journey that walks at both ends joins Home to Work.
FeedFiles WalksAtBothEnds() {
  return FeedFiles{
      {"agency.txt", std::string(kAgency)},
      {"stops.txt",
       "stop_id,stop_name,stop_lat,stop_lon\n"
       "H,Home,0,0\nHX,Hill,0.01,0\nNH,Near Home,0,0.003\nM2,Middle,0,0.02\nNW,Near Work,0,0.04\n"
       "W,Work,0,0.043\nWX,Wharf,0.01,0.043\n"},
      {"routes.txt", "route_id,route_short_name,route_type\nRH,H,1\nRM,M,1\nRW,W,1\n"},
      {"trips.txt", "route_id,service_id,trip_id\nRH,d,h\nRM,d,m\nRW,d,w\n"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
       "h,08:00:00,08:00:00,H,1\nh,08:03:00,08:03:00,HX,2\n"
       "m,08:00:00,08:00:00,NH,1\nm,08:03:00,08:03:00,M2,2\nm,08:06:00,08:06:00,NW,3\n"
       "w,08:00:00,08:00:00,W,1\nw,08:03:00,08:03:00,WX,2\n"},
      {"transfers.txt", "from_stop_id,to_stop_id,transfer_type,min_transfer_time\nH,NH,2,240\nNW,W,2,300\n"},
  };
}

TEST(JourneyRules, AJourneyWalksFromItsStartAndToItsDestinationWithoutAChange) {
  const ImportedNetwork imported = Import(WalksAtBothEnds());
  ASSERT_EQ(imported.network.walks.size(), 2U);
  const NetworkModel model(imported.network);
  const RouteEngine engine(model);
  const Station& home = *model.FindByName("Home");
  const Station& nearHome = *model.FindByName("Near Home");
  const Station& nearWork = *model.FindByName("Near Work");
  const Station& work = *model.FindByName("Work");
  const QueryAnswers both = engine.AnswerAllCriteria(home.id, work.id);
  for (std::size_t c = 0; c < kCriterionCount; ++c) {
    const RouteChoice& choice = both.choices[c];
    EXPECT_EQ(choice.chosenTransfers, 0) << kCriteria[c].word;
    EXPECT_EQ(choice.chosenMinutes, 4 + 6 + 5) << kCriteria[c].word;
    // Near Home, Middle and Near Work are passed.
    EXPECT_EQ(choice.chosenStops, 3) << kCriteria[c].word;
    EXPECT_EQ(choice.chosenPath,
              home.key + nearHome.key + model.FindByName("Middle")->key + nearWork.key + work.key);
    ASSERT_EQ(both.legs[c].size(), 3U);
    EXPECT_TRUE(both.legs[c].front().walk);
    EXPECT_FALSE(both.legs[c][1].walk);
    EXPECT_TRUE(both.legs[c].back().walk);
    // The fare is charged on the ride alone.
    EXPECT_EQ(choice.shortestMetres,
              choice.chosenMetres - both.legs[c].front().metres - both.legs[c].back().metres);
  }
  // A walk at one end only.
  const RouteAnswer fromHome = engine.Answer(home.id, nearWork.id, RouteCriterion::Transfers);
  EXPECT_EQ(fromHome.choice.chosenPath,
            home.key + nearHome.key + model.FindByName("Middle")->key + nearWork.key);
  EXPECT_EQ(fromHome.choice.chosenTransfers, 0);
  const RouteAnswer toWork = engine.Answer(nearHome.id, work.id, RouteCriterion::Transfers);
  EXPECT_EQ(toWork.choice.chosenPath,
            nearHome.key + model.FindByName("Middle")->key + nearWork.key + work.key);
  // No journey is a walk alone.
  EXPECT_TRUE(engine.Answer(home.id, nearHome.id, RouteCriterion::Time).choice.chosenPath.empty());
}

}  // namespace
}  // namespace velquon::gtfs
