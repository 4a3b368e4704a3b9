// A front end that is not velquon-route answers through the service alone: this test links
// velquon_service and nothing of cli/, as an HTTP front end would, and asks as one would (its own
// words for how to ask, a query built from what was typed, the answer written into a string).

#include "service/route_service.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/route_query.h"
#include "service/bad_input.h"
#include "service/network_loading.h"
#include "service/query_resolution.h"

namespace velquon::service {
namespace {

using Json = nlohmann::json;

// How the front end tells its callers to ask, quoted by the complaints about stations.
const AskingForms kForms{"GET /route?from=FROM&to=TO", "GET /stations"};

// What the front end answers for a request: the body, or the one line of a refusal.
struct Reply {
  int status = 200;
  std::string body;
};

// One request as the front end would take it: the stations and the criterion as typed, the form
// asked for, and optionally a time to leave at.
Reply Ask(RouteService& service, const std::string& from, const std::string& to, const std::string& by,
          AnswerForm form, const std::string& leaveAt = {}) {
  try {
    const Language language = service.AnswerLanguage(std::nullopt);
    const RouteCriterion criterion = ResolveCriterion(by, language, "by");
    const Station& start = ResolveStation(service.Network(), from, "start", kForms);
    const Station& destination = ResolveStation(service.Network(), to, "destination", kForms);
    RouteQuery query = service.QueryBetween(start, destination);
    query.criteria = {criterion};
    std::ostringstream out;
    if (leaveAt.empty()) {
      service.CheckJoined(query);
      service.WriteAnswer(out, query, form, language);
    } else {
      const Timetable& timetable = service.ReadTimetable("a time");
      const LeaveAt at = ResolveMoment("at", leaveAt, timetable, false);
      CheckWithinCalendar(timetable, at);
      query.time = QueryTime{QueryTime::Anchor::LeaveAt, at.day, at.seconds};
      service.WriteTimedAnswer(out, query, form, language, leaveAt);
    }
    return {200, out.str()};
  } catch (const BadInput& refused) {
    return {400, refused.message};
  }
}

// The documented JSON answer (docs/json.md) is what the service gives on the built-in network.
TEST(RouteService, TheBuiltInNetworksJsonAnswerIsTheDocumentedOne) {
  std::ifstream in(VELQUON_JSON_DOC);
  ASSERT_TRUE(in) << VELQUON_JSON_DOC;
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string open = "```json\n";
  const std::size_t begin = page.find(open);
  ASSERT_NE(begin, std::string::npos);
  const std::size_t end = page.find("```", begin + open.size());
  LoadedNetwork loaded = LoadNetwork({});
  RouteService service(std::move(loaded.description), {});
  const Reply reply = Ask(service, "石牌桥", "林和西", "distance", AnswerForm::Json);
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(reply.body, page.substr(begin + open.size(), end - begin - open.size()));
}

// A network written as TOML, read through the loaders, answered as text and as JSON; the refusals
// name the front end's own ways of asking, not velquon-route's.
TEST(RouteService, ANetworkFileIsAnsweredAndRefusedInTheFrontEndsWords) {
  const std::string file = ::testing::TempDir() + "/route-service-two-lines.toml";
  std::ofstream(file) << R"(format = 1
name = "Two lines"
language = "en"

[map]
width = 300
height = 300

[fare]
kind = "distance"
bands = [{ below-metres = 4100, yuan = 2 }]
beyond-bands-yuan = 3
step-metres = 5000

[[station]]
id = "a"
name = "Aston"
position = [100, 100]

[[station]]
id = "b"
name = "Bridge"
position = [200, 100]

[[station]]
id = "c"
name = "Cross"
position = [200, 200]

[[line]]
id = "red"
name = "Red"
colour = "#ff0000"
stops = [["a", 1500, 3], ["b"]]

[[line]]
id = "blue"
name = "Blue"
colour = "#0000ff"
stops = [["b", 2000, 4], ["c"]]
)";
  LoadedNetwork loaded;
  try {
    loaded = LoadNetwork({file, {}});
  } catch (const BadInput& refused) {
    FAIL() << refused.message;
  }
  RouteService service(std::move(loaded.description), {file, {}});
  ASSERT_EQ(service.Network().Stations().size(), 3U);

  const Reply json = Ask(service, "aston", "Cross", "transfers", AnswerForm::Json);
  ASSERT_EQ(json.status, 200) << json.body;
  const Json answer = Json::parse(json.body);
  EXPECT_EQ(answer["start"]["name"], "Aston");
  EXPECT_EQ(answer["destination"]["name"], "Cross");
  EXPECT_EQ(answer["criterion"], "transfers");
  EXPECT_EQ(answer["chosenMetres"], 3500);
  EXPECT_EQ(answer["chosenTransfers"], 1);
  ASSERT_EQ(answer["legs"].size(), 2U);
  EXPECT_EQ(answer["legs"][0]["line"], "Red");
  EXPECT_EQ(answer["legs"][1]["line"], "Blue");

  const Reply text = Ask(service, "Aston", "Cross", "Fewest transfers", AnswerForm::Text);
  ASSERT_EQ(text.status, 200) << text.body;
  EXPECT_NE(text.body.find("Bridge (200,100)  Red"), std::string::npos) << text.body;
  EXPECT_NE(text.body.find("Blue"), std::string::npos) << text.body;

  const struct {
    const char* from;
    const char* to;
    const char* by;
    std::string refusal;
  } kRefused[] = {
      {"", "Cross", "distance", "missing the start station (usage: GET /route?from=FROM&to=TO)"},
      {"Zebra", "Cross", "distance",
       "unknown start station \"Zebra\"; no station is named like it (GET /stations lists them all)"},
      {"Aston", "Aston", "distance", "start and destination are the same station: Aston (100,100)"},
      {"Aston", "Cross", "fastest",
       "unknown criterion \"fastest\" for by (use distance, time, transfers or stops, in any case, or a "
       "caption of the window: Shortest distance, Quickest, Fewest transfers, Fewest stops)"},
  };
  for (const auto& c : kRefused) {
    const Reply refused = Ask(service, c.from, c.to, c.by, AnswerForm::Text);
    EXPECT_EQ(refused.status, 400) << c.from;
    EXPECT_EQ(refused.body, c.refusal) << c.from;
  }
}

// A feed with a timetable: the journeys leaving at a time, by the timetable the service reads.
TEST(RouteService, ATimedQueryIsAnsweredByTheFeedsTimetable) {
  const std::string feed = std::string(VELQUON_TEST_DATA) + "/gtfs-timetable";
  LoadedNetwork loaded;
  try {
    loaded = LoadNetwork({feed, {}});
  } catch (const BadInput& refused) {
    FAIL() << refused.message;
  }
  RouteService service(std::move(loaded.description), {feed, {}});
  const Reply reply = Ask(service, "Alpha", "Charlie", "distance", AnswerForm::Json, "2027-07-05 08:00");
  ASSERT_EQ(reply.status, 200) << reply.body;
  const Json answer = Json::parse(reply.body);
  EXPECT_EQ(answer["query"], "leaveAt");
  EXPECT_EQ(answer["asked"], "2027-07-05T08:00:00+02:00");
  ASSERT_FALSE(answer["journeys"].empty());
  EXPECT_EQ(answer["journeys"][0]["legs"][0]["kind"], "ride");

  const Reply outside = Ask(service, "Alpha", "Charlie", "distance", AnswerForm::Json, "2026-12-31 08:00");
  EXPECT_EQ(outside.status, 400);
  EXPECT_NE(outside.body.find("is outside the feed's calendar"), std::string::npos) << outside.body;
}

// A time zone this system does not know is named as the timetable's origin holds it.
TEST(UnknownTimeZone, IsNamedAsTheTimetablesOriginHoldsIt) {
  const struct {
    TimetableOrigin origin;
    const char* line;
  } cases[] = {
      {TimetableOrigin::Feed,
       "--at now needs the feed's time zone, and agency.txt's agency_timezone \"Mars/Olympus\" is not one "
       "this "
       "system knows"},
      {TimetableOrigin::ConvertedFile,
       "--at now needs the timetable's time zone, and \"Mars/Olympus\", the agency_timezone of the feed it "
       "comes "
       "from, is not one this system knows"},
      {TimetableOrigin::WrittenInFile,
       "--at now needs the network's time zone, and the network file's time-zone \"Mars/Olympus\" is not one "
       "this system knows"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnknownTimeZoneLine("--at now needs", "Mars/Olympus", c.origin), c.line);
}

}  // namespace
}  // namespace velquon::service
