// The reading of every station name. Where a character has more than one reading, the row carries
// the one the place uses and says why.
#include "network/station_readings.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace velquon {

namespace {

// One station a row, in the order the lines list them.
// clang-format off
constexpr std::array kReadings = {
    StationReading{"西朗", "xi lang"},
    StationReading{"坑口", "keng kou"},
    StationReading{"花地湾", "hua di wan"},                // 地 is the noun "di", not the particle "de"
    StationReading{"芳村", "fang cun"},
    StationReading{"黄沙", "huang sha"},
    StationReading{"长寿路", "chang shou lu"},             // 长 "long" is "chang", not "zhang" (grow)
    StationReading{"陈家祠", "chen jia ci"},
    StationReading{"西门口", "xi men kou"},
    StationReading{"公园前", "gong yuan qian"},
    StationReading{"农讲所", "nong jiang suo"},
    StationReading{"烈士陵园", "lie shi ling yuan"},
    StationReading{"东山口", "dong shan kou"},
    StationReading{"杨箕", "yang ji"},
    StationReading{"体育西路", "ti yu xi lu"},
    StationReading{"体育中心", "ti yu zhong xin"},
    StationReading{"广州东站", "guang zhou dong zhan"},
    StationReading{"嘉禾望岗", "jia he wang gang"},
    StationReading{"黄边", "huang bian"},
    StationReading{"江夏", "jiang xia"},
    StationReading{"萧岗", "xiao gang"},
    StationReading{"白云文化广场", "bai yun wen hua guang chang"},
    StationReading{"白云公园", "bai yun gong yuan"},
    StationReading{"飞翔公园", "fei xiang gong yuan"},
    StationReading{"三元里", "san yuan li"},
    StationReading{"广州火车站", "guang zhou huo che zhan"},  // 车 is "che" (vehicle), not the chess piece "ju"
    StationReading{"越秀公园", "yue xiu gong yuan"},
    StationReading{"纪念堂", "ji nian tang"},
    StationReading{"海珠广场", "hai zhu guang chang"},
    StationReading{"市二宫", "shi er gong"},
    StationReading{"江南西", "jiang nan xi"},
    StationReading{"昌岗", "chang gang"},
    StationReading{"江泰路", "jiang tai lu"},
    StationReading{"东晓南", "dong xiao nan"},
    StationReading{"南洲", "nan zhou"},
    StationReading{"洛溪", "luo xi"},
    StationReading{"南浦", "nan pu"},
    StationReading{"会江", "hui jiang"},                   // 会 is "hui" (meet), not "kuai" (accounts)
    StationReading{"石壁", "shi bi"},                      // 石 is "shi" (stone), not the old measure "dan"
    StationReading{"广州南站", "guang zhou nan zhan"},
    StationReading{"天河客运站", "tian he ke yun zhan"},
    StationReading{"五山", "wu shan"},
    StationReading{"华师", "hua shi"},
    StationReading{"岗顶", "gang ding"},
    StationReading{"石牌桥", "shi pai qiao"},              // 石 is "shi" (stone), not the old measure "dan"
    StationReading{"珠江新城", "zhu jiang xin cheng"},
    StationReading{"赤岗塔", "chi gang ta"},
    StationReading{"客村", "ke cun"},
    StationReading{"大塘", "da tang"},
    StationReading{"沥滘", "li jiao"},                     // 滘, a Cantonese place-name character for a creek, reads "jiao"
    StationReading{"厦滘", "xia jiao"},                    // 厦 in a place name is "xia", as in 厦门, not "sha" (building)
    StationReading{"大石", "da shi"},                      // 石 is "shi" (stone), not the old measure "dan"
    StationReading{"汉溪长隆", "han xi chang long"},       // 长 "long" is "chang", not "zhang" (grow)
    StationReading{"市桥", "shi qiao"},
    StationReading{"番禺广场", "pan yu guang chang"},      // 番 in 番禺 is "pan"; "fan" is the reading for "foreign"
    StationReading{"黄村", "huang cun"},
    StationReading{"车陂", "che bei"},                     // 车 is "che"; 陂 (slope, pond) is "bei" in this place, not "po" or "pi"
    StationReading{"车陂南", "che bei nan"},               // as 车陂
    StationReading{"万胜围", "wan sheng wei"},             // 万 is "wan" (ten thousand), not the surname reading "mo"
    StationReading{"官洲", "guan zhou"},
    StationReading{"大学城北", "da xue cheng bei"},
    StationReading{"大学城南", "da xue cheng nan"},
    StationReading{"新造", "xin zao"},
    StationReading{"石碁", "shi qi"},                      // 碁 is "qi" (the game piece, a variant of 棋); 石 is "shi"
    StationReading{"海傍", "hai bang"},                    // 傍 is "bang" (beside), not "pang" as in 傍徨
    StationReading{"低涌", "di chong"},                    // 涌 (a stream) is "chong" in Guangzhou place names, not "yong" (surge)
    StationReading{"东涌", "dong chong"},                  // as 低涌
    StationReading{"黄阁汽车城", "huang ge qi che cheng"}, // 车 is "che" (vehicle), not the chess piece "ju"
    StationReading{"黄阁", "huang ge"},
    StationReading{"蕉门", "jiao men"},                    // 蕉 is "jiao" (banana), not the rare "qiao"
    StationReading{"金洲", "jin zhou"},
    StationReading{"滘口", "jiao kou"},                    // 滘, a Cantonese place-name character for a creek, reads "jiao"
    StationReading{"坦尾", "tan wei"},                     // 尾 is "wei" (end), not the colloquial "yi"
    StationReading{"中山八", "zhong shan ba"},
    StationReading{"西场", "xi chang"},
    StationReading{"西村", "xi cun"},
    StationReading{"小北", "xiao bei"},
    StationReading{"淘金", "tao jin"},
    StationReading{"区庄", "ou zhuang"},                   // 区 as a surname and in this place name is "ou", not "qu" (district)
    StationReading{"动物园", "dong wu yuan"},
    StationReading{"五羊邨", "wu yang cun"},               // 邨 is the old form of 村, "cun"
    StationReading{"猎德", "lie de"},
    StationReading{"潭村", "tan cun"},
    StationReading{"员村", "yuan cun"},                    // 员 is "yuan", not the surname reading "yun"
    StationReading{"科韵路", "ke yun lu"},
    StationReading{"东圃", "dong pu"},
    StationReading{"三溪", "san xi"},
    StationReading{"鱼珠", "yu zhu"},
    StationReading{"大沙地", "da sha di"},                 // 地 is the noun "di", not the particle "de"
    StationReading{"大沙东", "da sha dong"},
    StationReading{"文冲", "wen chong"},
    StationReading{"机场南", "ji chang nan"},
    StationReading{"人和", "ren he"},                      // 和 is "he" (harmony), not "huo" as in 和面 or "hu"
    StationReading{"龙归", "long gui"},
    StationReading{"白云大道北", "bai yun da dao bei"},
    StationReading{"永泰", "yong tai"},
    StationReading{"同和", "tong he"},                     // 和 is "he" (harmony), not "huo" or "hu"
    StationReading{"京溪南方医院", "jing xi nan fang yi yuan"},
    StationReading{"梅花园", "mei hua yuan"},
    StationReading{"燕塘", "yan tang"},
    StationReading{"林和西", "lin he xi"},                 // 和 is "he" (harmony), not "huo" or "hu"
    StationReading{"菊树", "ju shu"},
    StationReading{"龙溪", "long xi"},
    StationReading{"金融高新区", "jin rong gao xin qu"},   // here 区 is "qu" (district), unlike the place name 区庄
    StationReading{"千灯湖", "qian deng hu"},
    // The name spells the one character of this place (虫 beside 雷, read "lei") as the two
    // characters 虫 and 雷; the reading is the sign's, "lei gang", so two syllables for three characters.
    StationReading{"虫雷岗", "lei gang"},
    StationReading{"南桂路", "nan gui lu"},
    StationReading{"桂城", "gui cheng"},
    StationReading{"朝安", "chao an"},                     // 朝 in this Foshan place is "chao" (facing, court), not "zhao" (morning)
    StationReading{"普君北路", "pu jun bei lu"},
    StationReading{"祖庙", "zu miao"},
    StationReading{"同济路", "tong ji lu"},
    StationReading{"季华园", "ji hua yuan"},
    StationReading{"魁奇路", "kui qi lu"},                 // 奇 is "qi" (strange), not "ji" (odd number)
    StationReading{"凤凰新村", "feng huang xin cun"},
    StationReading{"沙园", "sha yuan"},
    StationReading{"宝岗大道", "bao gang da dao"},
    StationReading{"晓港", "xiao gang"},
    StationReading{"中大", "zhong da"},                    // short for 中山大学: 大 is "da", not "dai" as in 大夫
    StationReading{"鹭江", "lu jiang"},                    // 鹭 (egret) is "lu" with a plain u, not "lv"
    StationReading{"赤岗", "chi gang"},
    StationReading{"磨碟沙", "mo die sha"},
    StationReading{"新港东", "xin gang dong"},
    StationReading{"琶洲", "pa zhou"},
};
// clang-format on

}  // namespace

std::span<const StationReading> StationReadings() {
  return kReadings;
}

const StationReading* FindReading(std::string_view name) {
  const auto found = std::find_if(kReadings.begin(), kReadings.end(),
                                  [name](const StationReading& r) { return r.name == name; });
  return found == kReadings.end() ? nullptr : &*found;
}

std::string FullPinyin(std::string_view syllables) {
  std::string joined;
  std::copy_if(syllables.begin(), syllables.end(), std::back_inserter(joined),
               [](char c) { return c != ' '; });
  return joined;
}

std::string PinyinInitials(std::string_view syllables) {
  std::string initials;
  bool atStart = true;
  for (const char c : syllables) {
    if (c == ' ') {
      atStart = true;
    } else if (atStart) {
      initials += c;
      atStart = false;
    }
  }
  return initials;
}

}  // namespace velquon
