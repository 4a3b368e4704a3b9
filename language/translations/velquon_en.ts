<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>velquon::AnswerWords</name>
    <message>
        <source>票价： %1 元</source>
        <extracomment>The fare&apos;s line; %1 is the fare in yuan, and a note on it may follow.</extracomment>
        <translation>Fare: %1 yuan</translation>
    </message>
    <message>
        <source>票价： 未知</source>
        <translation>Fare: not known</translation>
    </message>
    <message>
        <source>里程： 约 %1 公里</source>
        <extracomment>%1 is the distance in kilometres, one decimal.</extracomment>
        <translation>Distance: about %1 km</translation>
    </message>
    <message>
        <source>用时： 约 %1 分钟（仅供参考）</source>
        <extracomment>%1 is the time in minutes, an estimate.</extracomment>
        <translation>Time: about %1 min (approximate)</translation>
    </message>
    <message>
        <source>换乘： %1 次</source>
        <extracomment>%1 is the number of changes of line.</extracomment>
        <translation>Transfers: %1</translation>
    </message>
    <message>
        <source>中途站： %1 个</source>
        <extracomment>%1 is the number of stations passed between the start and the destination.</extracomment>
        <translation>Stops in between: %1</translation>
    </message>
    <message>
        <source>没有路线连接这两个站</source>
        <translation>No route joins these two stations</translation>
    </message>
    <message>
        <source>最短里程</source>
        <translation>Shortest distance</translation>
    </message>
    <message>
        <source>最少用时(参考值)</source>
        <translation>Quickest (approx.)</translation>
    </message>
    <message>
        <source>最少换乘</source>
        <translation>Fewest transfers</translation>
    </message>
    <message>
        <source>最少中途站</source>
        <translation>Fewest stops</translation>
    </message>
    <message>
        <source>票价： %1</source>
        <extracomment>The fare&apos;s line in a currency other than the yuan; %1 is the amount with its currency (&quot;$2.90&quot;).</extracomment>
        <translation>Fare: %1</translation>
    </message>
</context>
<context>
    <name>velquon::Itinerary</name>
    <message>
        <source>（%1）</source>
        <extracomment>After the line&apos;s name where two services share it; %1 is the service&apos;s two termini.</extracomment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source> 往%1方向</source>
        <extracomment>After the line&apos;s name; %1 is the terminus the train runs towards.</extracomment>
        <translation> towards %1</translation>
    </message>
    <message>
        <source>在 %1 换乘</source>
        <extracomment>A change of line; %1 is the station.</extracomment>
        <translation>Change at %1</translation>
    </message>
    <message numerus="yes">
        <source>  %1 上车，%2 下车，%n 站</source>
        <extracomment>Indented under the leg&apos;s line: %1 the station to board at, %2 the one to alight at, %n the number of stops ridden.</extracomment>
        <translation>
            <numerusform>  Board at %1, get off at %2, %n stop</numerusform>
            <numerusform>  Board at %1, get off at %2, %n stops</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Between the names of the stations passed.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>  经过 %1</source>
        <extracomment>Indented under the leg&apos;s line; %1 is the stations passed.</extracomment>
        <translation>  Passing %1</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <extracomment>A walk between two stations: %1 the station walked from, %2 the one walked to.</extracomment>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>步行 %1 米，%2 分钟</source>
        <extracomment>A walk&apos;s figures after its stations: %1 its metres, %2 its minutes.</extracomment>
        <translation>Walk %1 m, %2 min</translation>
    </message>
</context>
<context>
    <name>velquon::ItineraryPanel</name>
    <message>
        <source>行程</source>
        <translation>Itinerary</translation>
    </message>
    <message>
        <source>所选路线的每一段：线路和方向、上车站、下车站、站数，换乘站，然后票价、里程、用时</source>
        <translation>Each leg of the chosen route: the line and its direction, where to board and where to get off, the number of stops, the changes, then the fare, the distance and the time</translation>
    </message>
    <message>
        <source>还没有路线：在图上选起点和终点</source>
        <translation>No route yet: choose a start and a destination on the map</translation>
    </message>
</context>
<context>
    <name>velquon::LeaveTimeControl</name>
    <message>
        <source>现在出发</source>
        <translation>Leave now</translation>
    </message>
    <message>
        <source>指定时间出发</source>
        <translation>Leave at</translation>
    </message>
    <message>
        <source>不限时刻</source>
        <translation>Any time</translation>
    </message>
    <message>
        <source>出发时间</source>
        <extracomment>The accessible name of the leaving time&apos;s choice.</extracomment>
        <translation>Leaving time</translation>
    </message>
    <message>
        <source>出发日期和时刻</source>
        <extracomment>The accessible name of the date and time to leave at.</extracomment>
        <translation>Date and time to leave at</translation>
    </message>
    <message>
        <source>在时刻表的日期之内，所选时刻之后出发</source>
        <extracomment>What a screen reader says of the date and time to leave at.</extracomment>
        <translation>Journeys leaving at or after this time, on a date within the timetable</translation>
    </message>
    <message>
        <source>车次选择</source>
        <extracomment>The accessible name of the choice among the journeys found.</extracomment>
        <translation>Journey</translation>
    </message>
    <message>
        <source>最快的车次，或换乘较少、到达较晚的车次；Ctrl+J 到此处</source>
        <extracomment>What a screen reader says of the choice among the journeys found.</extracomment>
        <translation>The quickest journey, or one with fewer changes that arrives later; Ctrl+J comes here</translation>
    </message>
    <message>
        <source>指定时间到达</source>
        <extracomment>The leaving time&apos;s choice of the journey leaving last that arrives by the time chosen.</extracomment>
        <translation>Arrive by</translation>
    </message>
    <message>
        <source>按时刻表查询现在或指定时间出发、或在指定时间之前到达的车次，或不限时刻按选项查询；Ctrl+T 到此处</source>
        <extracomment>What a screen reader says of the leaving time&apos;s choice.</extracomment>
        <translation>Journeys by the timetable leaving now or at a chosen time, or arriving by a chosen time, or at any time by the options above; Ctrl+T comes here</translation>
    </message>
    <message>
        <source>到达日期和时刻</source>
        <extracomment>The accessible name of the date and time to arrive by.</extracomment>
        <translation>Date and time to arrive by</translation>
    </message>
    <message>
        <source>在时刻表的日期之内，所选时刻之前到达、出发最晚的车次</source>
        <extracomment>What a screen reader says of the date and time to arrive by.</extracomment>
        <translation>The journey leaving last that arrives by this time, on a date within the timetable</translation>
    </message>
    <message>
        <source>出发最晚的车次，或换乘较少、出发在前的车次；Ctrl+J 到此处</source>
        <extracomment>What a screen reader says of the choice among the journeys arriving by a time.</extracomment>
        <translation>The journey leaving last, or one with fewer changes that leaves earlier; Ctrl+J comes here</translation>
    </message>
</context>
<context>
    <name>velquon::MapAccessibility</name>
    <message>
        <source>线路图</source>
        <translation>Network map</translation>
    </message>
    <message>
        <source>选择里程最短的线路</source>
        <translation>Choose the route with the shortest distance</translation>
    </message>
    <message>
        <source>选择换乘次数最少的线路</source>
        <translation>Choose the route with the fewest transfers</translation>
    </message>
    <message>
        <source>选择中途站最少的线路</source>
        <translation>Choose the route with the fewest stops</translation>
    </message>
    <message>
        <source>选择用时最少的线路（用时为参考值）</source>
        <translation>Choose the quickest route (times are approximate)</translation>
    </message>
    <message>
        <source>查询结果：票价、里程、用时和换乘</source>
        <translation>Result: fare, distance, time and transfers</translation>
    </message>
    <message>
        <source>指向：%1；</source>
        <translation>Pointing at %1; </translation>
    </message>
    <message>
        <source>起点：%1</source>
        <translation>Start: %1</translation>
    </message>
    <message>
        <source>路线：从%1到%2，%3</source>
        <translation>Route from %1 to %2, %3</translation>
    </message>
    <message>
        <source>未选起点</source>
        <translation>No start chosen</translation>
    </message>
    <message>
        <source>路线：从%1到%2，按时刻表</source>
        <extracomment>What a screen reader reads of the map showing a journey by the timetable: %1 its start, %2 its destination.</extracomment>
        <translation>Route from %1 to %2, by the timetable</translation>
    </message>
</context>
<context>
    <name>velquon::ResultLabel</name>
    <message>
        <source>票价：</source>
        <translation>Fare:</translation>
    </message>
</context>
<context>
    <name>velquon::RiderActions</name>
    <message>
        <source>查找车站</source>
        <translation>Find Station</translation>
    </message>
    <message>
        <source>行程</source>
        <translation>Itinerary</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>交换起点和终点</source>
        <translation>Swap Start and Destination</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>从这里出发</source>
        <translation>Start Here</translation>
    </message>
    <message>
        <source>到这里去</source>
        <translation>Go Here</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>全图</source>
        <translation>Whole Map</translation>
    </message>
</context>
<context>
    <name>velquon::RiderPanels</name>
    <message>
        <source>已取消起点%1，请重新选择起点</source>
        <translation>Start %1 cleared; choose a start again</translation>
    </message>
</context>
<context>
    <name>velquon::StartUp</name>
    <message>
        <source>屏幕分辨率太小，请设置好适当分辨率再试。分辨率应不小于 %1 。</source>
        <translation>The screen resolution is too low. Set a suitable resolution and try again: it must be at least %1.</translation>
    </message>
    <message>
        <source>屏幕分辨率太小，请设置好适当分辨率再试。在 %1% 缩放下，分辨率应不小于 %2 。</source>
        <translation>The screen resolution is too low. Set a suitable resolution and try again: at %1% scaling it must be at least %2.</translation>
    </message>
</context>
<context>
    <name>velquon::StationSearchField</name>
    <message>
        <source>查找车站</source>
        <translation>Find station</translation>
    </message>
    <message>
        <source>找到的车站</source>
        <translation>Stations found</translation>
    </message>
    <message>
        <source>与输入相符的车站，最相符的在前</source>
        <translation>Stations that match what you typed, the closest match first</translation>
    </message>
    <message>
        <source>起点：输入站名或拼音</source>
        <translation>From: type a station name</translation>
    </message>
    <message>
        <source>终点：输入站名或拼音</source>
        <translation>To: type a station name</translation>
    </message>
    <message>
        <source>输入起点的站名或拼音，回车选定列表中高亮的车站</source>
        <translation>Type the name of the start station; Enter chooses the station highlighted in the list</translation>
    </message>
    <message>
        <source>输入终点的站名或拼音，回车选定列表中高亮的车站；再选起点即取消起点</source>
        <translation>Type the name of the destination; Enter chooses the station highlighted in the list; choosing the start again clears it</translation>
    </message>
    <message>
        <source>没有找到车站</source>
        <translation>No station found</translation>
    </message>
    <message>
        <source>没有找到车站，相近的车站：</source>
        <translation>No station found; stations with similar names:</translation>
    </message>
</context>
<context>
    <name>velquon::TimedJourneys</name>
    <message>
        <source>时刻表只适用于 %1 至 %2，今天不在其中</source>
        <extracomment>Under the leaving time on a feed whose calendar does not hold today: %1 and %2 its first and last dates.</extracomment>
        <translation>The timetable runs from %1 to %2, and today is not within it</translation>
    </message>
    <message>
        <source>%1 之后没有换乘五次以内可到达的车次</source>
        <extracomment>A timed query no journey answers: %1 the date and time asked.</extracomment>
        <translation>No journey of at most 5 changes leaves at or after %1</translation>
    </message>
    <message>
        <source>最快：%1 到达，换乘 %2 次</source>
        <extracomment>The timed chooser&apos;s first journey: %1 the time it arrives, %2 its changes.</extracomment>
        <translation>Quickest: arrive %1, changes: %2</translation>
    </message>
    <message>
        <source>换乘较少：%1 到达，换乘 %2 次</source>
        <extracomment>A journey of the timed chooser that changes less and arrives later: %1 its arrival, %2 its changes.</extracomment>
        <translation>Fewer changes: arrive %1, changes: %2</translation>
    </message>
    <message>
        <source>%1 之前一天内出发，没有换乘五次以内可在此前到达的车次</source>
        <extracomment>An arrive-by query no journey answers: %1 the date and time to arrive by.</extracomment>
        <translation>No journey of at most 5 changes leaving in the day before %1 arrives by then</translation>
    </message>
    <message>
        <source>最晚出发：%1，换乘 %2 次</source>
        <extracomment>The arrive-by chooser&apos;s first journey, the one leaving last: %1 the time it leaves, %2 its changes.</extracomment>
        <translation>Leave last: %1, changes: %2</translation>
    </message>
    <message>
        <source>换乘较少：%1 出发，换乘 %2 次</source>
        <extracomment>A journey of the arrive-by chooser that changes less and leaves earlier: %1 the time it leaves, %2 its changes.</extracomment>
        <translation>Fewer changes: leave %1, changes: %2</translation>
    </message>
    <message>
        <source>（前一天）</source>
        <extracomment>After the time an arrive-by journey leaves, where it leaves on the day before the time to arrive by.</extracomment>
        <translation> (day before)</translation>
    </message>
</context>
<context>
    <name>velquon::cli::AnswerWords</name>
    <message>
        <source>  换乘 %1</source>
        <extracomment>A change of line in the route, indented under the station; %1 is the line&apos;s name.</extracomment>
        <translation>  Change to %1</translation>
    </message>
    <message>
        <source>（%1）</source>
        <extracomment>After the line&apos;s name where two services share it; %1 is the service&apos;s two termini.</extracomment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>往%1</source>
        <extracomment>The direction of a leg; %1 is the terminus the train runs towards.</extracomment>
        <translation>towards %1</translation>
    </message>
    <message>
        <source>步行 %1 米，%2 分钟</source>
        <extracomment>A walk between two stations in the route; %1 is its metres, %2 its minutes.</extracomment>
        <translation>Walk %1 m, %2 min</translation>
    </message>
    <message>
        <source>步行</source>
        <extracomment>A walk in place of a line&apos;s name, where a route&apos;s lines are listed (&quot;Red → Cross → 步行 → Blue&quot;).</extracomment>
        <translation>Walk</translation>
    </message>
</context>
<context>
    <name>velquon::cli::TimedWords</name>
    <message>
        <source>%1 出发，%2 到达，用时 %3 分钟，换乘 %4 次</source>
        <extracomment>The first line of a timed journey: %1 the date and time it leaves, %2 the time it arrives, %3 its minutes, %4 its changes.</extracomment>
        <translation>Leave %1, arrive %2, %3 min, changes: %4</translation>
    </message>
    <message>
        <source>  %1  %2 上车：%3 往%4（候车 %5 分钟）</source>
        <extracomment>A ride of a timed journey: %1 the time it leaves, %2 the station, %3 the route, %4 where it goes, %5 the minutes waited.</extracomment>
        <translation>  %1  board at %2: %3 towards %4 (wait %5 min)</translation>
    </message>
    <message>
        <source>  %1  %2 下车</source>
        <extracomment>The end of a ride of a timed journey: %1 the time, %2 the station.</extracomment>
        <translation>  %1  alight at %2</translation>
    </message>
    <message>
        <source>  %1  步行至 %2，%3 分钟</source>
        <extracomment>A walk of a timed journey: %1 the time it starts, %2 the station walked to, %3 its minutes.</extracomment>
        <translation>  %1  walk to %2, %3 min</translation>
    </message>
    <message>
        <source>（次日）</source>
        <extracomment>After a time on the day after the journey&apos;s date.</extracomment>
        <translation> (next day)</translation>
    </message>
</context>
</TS>
