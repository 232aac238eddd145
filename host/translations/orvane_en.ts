<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DisplayPage</name>
    <message>
        <source>显示端</source>
        <translation>Display station</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>点播设置</source>
        <translation>Click-to-play settings</translation>
    </message>
</context>
<context>
    <name>OvEffectTypes</name>
    <message>
        <source>抠像</source>
        <translation>Matte</translation>
    </message>
    <message>
        <source>遮罩</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>鱼眼</source>
        <translation>Fisheye</translation>
    </message>
    <message>
        <source>旋涡</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>万花筒</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>RGB校色</source>
        <translation>RGB Correction</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Magnify</translation>
    </message>
    <message>
        <source>缩放模糊</source>
        <translation>Zoom Blur</translation>
    </message>
    <message>
        <source>旋转模糊</source>
        <translation>Radial Blur</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>闪屏</source>
        <translation>Screen Blink</translation>
    </message>
    <message>
        <source>波浪</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>自动缩放</source>
        <translation>Auto Zoom</translation>
    </message>
    <message>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>羽化</source>
        <translation>Feather</translation>
    </message>
    <message>
        <source>色度调整</source>
        <translation>Colour Adjustment</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>跑马灯</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <source>高级RGB校色</source>
        <translation>Advanced RGB Correction</translation>
    </message>
    <message>
        <source>颜色滤镜</source>
        <translation>Colour Filter</translation>
    </message>
    <message>
        <source>循环滚动</source>
        <translation>Loop Scroll</translation>
    </message>
</context>
<context>
    <name>PlayPageWidget</name>
    <message>
        <source>背景音乐</source>
        <translation>Background music</translation>
    </message>
    <message>
        <source>时间码</source>
        <translation>Time code</translation>
    </message>
    <message>
        <source>媒体库</source>
        <translation>Media library</translation>
    </message>
    <message>
        <source>尚无媒体</source>
        <translation>No media yet</translation>
    </message>
    <message>
        <source>舞台</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>未打开工程</source>
        <translation>No project open</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>时间线</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>节目库</source>
        <translation>Program library</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Cues</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize draw</translation>
    </message>
    <message>
        <source>视频制作</source>
        <translation>Video making</translation>
    </message>
</context>
</TS>
