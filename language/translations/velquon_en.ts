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
</context>
</TS>
