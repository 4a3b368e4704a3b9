/*
 * Checks the pinyin readings stored with the stations of the built-in network, and the functions
 * that test, join and abbreviate such readings. The first tests walk the whole station list,
 * comparing each reading with the name beside it. Another looks up chosen stations by name and
 * runs their stored readings through FullPinyin and PinyinInitials, so it depends on both the data
 * and the code. The last two use literal strings, which tells a fault in the functions from one in
 * the data.
 */
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "network/built_in_network.h"
#include "network/pinyin.h"

namespace velquon {
namespace {

// Code points of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharacterCount(std::string_view text) {
  // The top two bits tell the bytes apart: 西 is E8 A5 BF, where only E8 is not of the form
  // 10xxxxxx, so it counts once.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Names must match byte for byte. The result is null when none does, so callers check it before
// reading through it.
const StationDescription* FindStation(std::string_view name) {
  for (const StationDescription& s : BuiltInNetwork().stations) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

TEST(StationReadings, EveryStationOfTheBuiltInNetworkHasOne) {
  // A fixed size keeps the loop below from passing on an empty list; adding or removing a station
  // means changing it.
  ASSERT_EQ(BuiltInNetwork().stations.size(), 123U);
  for (const StationDescription& s : BuiltInNetwork().stations) EXPECT_FALSE(s.reading.empty()) << s.name;
}

TEST(StationReadings, SyllablesAreLowerCaseWordsOnePerCharacter) {
  for (const StationDescription& r : BuiltInNetwork().stations) {
    const std::string_view s = r.reading;
    EXPECT_TRUE(IsWellFormedReading(s)) << r.name << " \"" << s << "\"";
    // Spaces plus one is the syllable count only while single spaces separate syllables, which the
    // check above covers: "xi chang" has one space, so two syllables for the two characters of 西场.
    const auto syllables = static_cast<std::size_t>(std::count(s.begin(), s.end(), ' ')) + 1;
    // One name writes one character of the place as two (虫雷), and the sign reads it as one.
    const std::size_t characters = CharacterCount(r.name) - (r.name == "虫雷岗" ? 1 : 0);
    EXPECT_EQ(syllables, characters) << r.name << " \"" << s << "\"";
  }
}

TEST(StationReadings, ReadsPlaceNamesAsTheSignsDo) {
  struct Case {
    std::string_view name;
    std::string_view full;
    std::string_view initials;
  };
  // The plain ones, then the characters whose reading in a place name is not the everyday one.
  for (const Case& c : {
           Case{"西场", "xichang", "xc"},        Case{"番禺广场", "panyuguangchang", "pygc"},
           Case{"体育西路", "tiyuxilu", "tyxl"}, Case{"西村", "xicun", "xc"},
           Case{"长寿路", "changshoulu", "csl"}, Case{"汉溪长隆", "hanxichanglong", "hxcl"},
           Case{"厦滘", "xiajiao", "xj"},        Case{"沥滘", "lijiao", "lj"},
           Case{"滘口", "jiaokou", "jk"},        Case{"车陂", "chebei", "cb"},
           Case{"车陂南", "chebeinan", "cbn"},   Case{"员村", "yuancun", "yc"},
           Case{"石碁", "shiqi", "sq"},          Case{"海傍", "haibang", "hb"},
           Case{"低涌", "dichong", "dc"},        Case{"东涌", "dongchong", "dc"},
           Case{"区庄", "ouzhuang", "oz"},       Case{"金融高新区", "jinronggaoxinqu", "jrgxq"},
           Case{"五羊邨", "wuyangcun", "wyc"},   Case{"大沙地", "dashadi", "dsd"},
           Case{"虫雷岗", "leigang", "lg"},      Case{"会江", "huijiang", "hj"},
           Case{"朝安", "chaoan", "ca"},         Case{"魁奇路", "kuiqilu", "kql"},
           Case{"坦尾", "tanwei", "tw"},         Case{"人和", "renhe", "rh"},
           Case{"中大", "zhongda", "zd"},        Case{"鹭江", "lujiang", "lj"},
           Case{"磨碟沙", "modiesha", "mds"},    Case{"琶洲", "pazhou", "pz"},
       }) {
    const StationDescription* r = FindStation(c.name);
    // Stops the test here, since the next lines dereference the pointer.
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(FullPinyin(r->reading), c.full) << c.name;
    // Initials need not be unique: 西场 and 西村 both give "xc".
    EXPECT_EQ(PinyinInitials(r->reading), c.initials) << c.name;
  }
}

TEST(StationReadings, AReadingIsWellFormedOrRefused) {
  for (const std::string_view good : {"xi chang", "an"}) EXPECT_TRUE(IsWellFormedReading(good)) << good;
  // In order: empty, leading space, trailing space, doubled space, capital, apostrophe, and a
  // letter outside a to z.
  for (const std::string_view bad : {"", " xi", "xi ", "xi  chang", "Xi chang", "xi'an", "lü"}) {
    EXPECT_FALSE(IsWellFormedReading(bad)) << bad;
  }
}

TEST(StationReadings, JoinsAndAbbreviatesSyllables) {
  struct Case {
    std::string_view syllables;
    std::string_view full;
    std::string_view initials;
  };
  // The empty string is refused as a reading above, yet joining and abbreviating it must still
  // give empty text.
  for (const Case& c :
       {Case{"xi chang", "xichang", "xc"}, Case{"an", "an", "a"},
        Case{"bai yun wen hua guang chang", "baiyunwenhuaguangchang", "bywhgc"}, Case{"", "", ""}}) {
    EXPECT_EQ(FullPinyin(c.syllables), c.full) << c.syllables;
    EXPECT_EQ(PinyinInitials(c.syllables), c.initials) << c.syllables;
  }
}

}  // namespace
}  // namespace velquon
